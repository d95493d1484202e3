#pragma once
#include "engine/menu.h"
#include "engine/sprite.h"
#include "shell/menu_button.h"
#include "shell/menu_window.h"
#include "text/text_id.h"

// The window of the home screen: the title, the shining daily-challenge
// button and the deal options (draw one or three, random or winnable) with
// PLAY. Touches go on to what lies below; each one brings the footer's
// captions back.
class HomeMenu : public MenuWindow {
public:
    static engine::Ref<HomeMenu> create(WindowOwner* owner);
    explicit HomeMenu(WindowOwner* owner);

    bool init() override;
    bool TouchesBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    const char* getClassName() const override { return "HomeMenu"; }

    bool getOpen() override { return homeOpen_; }
    void setOpen(bool open) override { homeOpen_ = open; }

    // silent: no sound (the buttons themselves always sound).
    void drawPushed(bool drawOne, bool silent);
    void diffPushed(bool random, bool silent);
    void startPushed();
    void challengePushed();

    MenuButton* getDrawOneButton() const { return drawOne_; }
    MenuButton* getDrawThreeButton() const { return drawThree_; }
    MenuButton* getRandomButton() const { return random_; }
    MenuButton* getWinnableButton() const { return winnable_; }
    MenuButton* getPlayButton() const { return play_; }
    engine::Sprite* getTitle() const { return title_; }
    engine::Sprite* getChallengeSprite() const { return challenge_; }
    engine::MenuItem* getChallengeItem() const { return challengeItem_; }

    // The delay from the home screen's building to the news check, in seconds.
    static constexpr float kNewsDelaySeconds = 1.5f;

private:
    // m: the window's margin.
    void addOptions(float m);
    void placeTitleAndWindow(float m);
    engine::Ref<engine::MenuItem> optionItem(engine::Ref<MenuButton>& out, texts::TextId text, bool selected,
                                             const char* callback, std::function<void()> fn);

    bool homeOpen_ = false;
    engine::Ref<engine::Sprite> title_;
    engine::Ref<engine::Sprite> challenge_;
    engine::Ref<MenuButton> drawOne_, drawThree_, random_, winnable_, play_;
    engine::Ref<engine::MenuItem> drawOneItem_, drawThreeItem_, randomItem_, winnableItem_;
    engine::Ref<engine::MenuItem> challengeItem_, playItem_;
    engine::Ref<engine::TouchListener> passingListener_;
};
