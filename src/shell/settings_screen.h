#pragma once
#include "engine/label.h"
#include "engine/sprite.h"
#include "shell/menu_button.h"
#include "shell/menu_window.h"

// The settings window: the score type of the next deal, cumulative Vegas
// scoring, the game-service sign-in and six on/off options. Every change is
// stored at once. A touch outside the window goes back.
class SettingsScreen : public MenuWindow {
public:
    static engine::Ref<SettingsScreen> create(WindowOwner* owner);
    explicit SettingsScreen(WindowOwner* owner);

    bool init() override;
    // Follows the sign-in state.
    void update(float dt) override;
    bool TouchesBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    const char* getClassName() const override { return "SettingsScreen"; }

    void normalPressed();
    void vegasPressed();
    void nonePressed();
    void cumulativePressed();
    void leftPressed();
    void soundPressed();
    void notificationsPressed();
    void timerPressed();
    void movesPressed();
    void highlightPressed();
    void loginPushed();

    bool isCumulativeLocked() const { return cumulativeOverlay_ != nullptr; }

private:
    // Where the window's blocks stand, in the frame's space.
    struct Columns {
        bool landscape = false;
        float blockX = 0, blockWidth = 0, optionsX = 0, optionsWidth = 0;
    };
    // Each adds its items to items; addScoreType returns the buttons' line.
    float addScoreType(const Columns& columns, float bh, std::vector<engine::Ref<engine::MenuItem>>& items);
    // The option rows from top down.
    void addOptions(const Columns& columns, float top, std::vector<engine::Ref<engine::MenuItem>>& items);
    void addSignIn(const Columns& columns, float bh, std::vector<engine::Ref<engine::MenuItem>>& items);
    void scorePressed(int type);
    // Inverts an option through its getter and setter and shows it on its box.
    void flip(engine::Sprite* box, bool (*get)(), void (*set)(bool));
    void lockCumulative();
    void unlockCumulative();
    void showSignIn(bool signedIn);

    engine::Ref<MenuButton> scoreButtons_[3];
    engine::Ref<engine::Sprite> cumulativeBox_, leftBox_, soundBox_, notificationsBox_, timerBox_, movesBox_,
        highlightBox_;
    engine::Ref<engine::MenuItem> cumulativeItem_;
    engine::Ref<engine::Sprite> cumulativeOverlay_;
    engine::Ref<engine::MenuItem> signInItem_;
    engine::Ref<engine::Label> signInLabel_;
    bool shownSignedIn_ = false;
};
