#pragma once
#include "shell/menu_window.h"

// The window after a won deal outside the daily challenge: the deal's
// moves, time, score and final score, a new deal and the mode's leaderboard.
class Result : public MenuWindow {
public:
    static engine::Ref<Result> create(WindowOwner* owner);
    explicit Result(WindowOwner* owner) : MenuWindow(owner) {}

    bool init() override;
    // Shows the leaderboard asked for before the sign-in once it is done.
    void update(float dt) override;
    const char* getClassName() const override { return "Result"; }

    void newGamePushed();
    void gcPushed();

private:
    bool leaderboardRequested_ = false;
};
