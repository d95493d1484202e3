#pragma once
#include "shell/menu_window.h"
#include "text/text_id.h"

// The window of the pause state: new deal, replay, home, settings and help;
// in the daily challenge the first two give way to the challenge's picture.
// A touch outside the window goes back to the game.
class PauseScreen : public MenuWindow {
public:
    static engine::Ref<PauseScreen> create(WindowOwner* owner);
    explicit PauseScreen(WindowOwner* owner);

    bool init() override;
    bool TouchesBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    const char* getClassName() const override { return "PauseScreen"; }

    void redealPushed();
    void replayPushed();
    void homePushed();
    void settingsPushed();
    void helpPushed();

    // The daily challenge's picture, while it stands in for new deal and replay.
    engine::Sprite* getChallengeHeader() const { return challengeHeader_; }

private:
    engine::Ref<engine::MenuItem> row(const char* icon, texts::TextId text, const char* callback,
                                      void (PauseScreen::*handler)(), float height);
    engine::Ref<engine::Sprite> challengeHeader_;
};
