// The pause window: its size, its rows, the daily-challenge form, touches outside.
#include "shell_fixture.h"

#include "records/settings.h"
#include "shell/pause_screen.h"

namespace shelltest {
namespace {

using PauseScreenTest = ShellTest;

// The width share depends on orientation and the height share does not: 1056 of 1920 is 0.55 in
// landscape, 864 of 1080 is 0.8 in portrait, while 648 of 1080 and 1152 of 1920 are both 0.6.
TEST_F(PauseScreenTest, TheWindowTakesItsShareOfTheScreen) {
    struct Case {
        float w, h, ww, wh;
    };
    for (const Case& c : {Case{1920, 1080, 1056, 648}, Case{1080, 1920, 864, 1152}}) {
        // screen() also updates the owner's landscape flag and bar height, so it has to run before
        // the window is created.
        screen(c.w, c.h);
        auto pause = PauseScreen::create(&owner_);
        const engine::Rect bg = pause->getBGRect();
        EXPECT_FLOAT_EQ(bg.size.width, c.ww);
        EXPECT_FLOAT_EQ(bg.size.height, c.wh);
        EXPECT_FLOAT_EQ(bg.getMidX(), c.w / 2);
        EXPECT_FLOAT_EQ(bg.getMidY(), c.h / 2);
    }
}

TEST_F(PauseScreenTest, TheDailyChallengeWithholdsNewDealAndReplay) {
    for (bool daily : {false, true}) {
        SCOPED_TRACE(daily);
        // The mode is set before create() because the rows are read straight after it, with no
        // later refresh.
        Settings::getInstance()->setChallengeMode(daily);
        auto pause = PauseScreen::create(&owner_);
        scene()->addChild(pause, 998);
        std::vector<std::string> names;
        for (const NamedItem& item : pause->getItems()) {
            names.push_back(item.callback);
            // Every row lies inside the window.
            EXPECT_TRUE(pause->getBGRect().intersectsRect(worldBox(item.item))) << item.callback;
            // Overlap alone would accept a row sticking out sideways, so the left and right edges
            // are compared as well.
            const engine::Rect box = worldBox(item.item), bg = pause->getBGRect();
            EXPECT_GE(box.getMinX(), bg.getMinX());
            EXPECT_LE(box.getMaxX(), bg.getMaxX());
        }
        const std::vector<std::string> all = {"redealPushed", "replayPushed", "homePushed", "settingsPushed",
                                              "helpPushed"};
        const std::vector<std::string> challenge = {"homePushed", "settingsPushed", "helpPushed"};
        EXPECT_EQ(names, daily ? challenge : all);
        EXPECT_EQ(pause->getChallengeHeader() != nullptr, daily);
        // Equal counts mean the menu holds no button that is absent from the named list.
        EXPECT_EQ(pause->getMenu()->getChildrenCount(), names.size());
        pause->removeFromParent();
    }
}

// One window serves both presses, so the mode has to be looked up at the press and not remembered
// from creation.
TEST_F(PauseScreenTest, HomeInTheDailyChallengeAsksFirst) {
    auto pause = PauseScreen::create(&owner_);
    pause->homePushed();
    Settings::getInstance()->setChallengeMode(true);
    pause->homePushed();
    EXPECT_EQ(owner_.calls, (std::vector<std::string>{"switchState 0", "createYesNoPopup 12"}));
}

TEST_F(PauseScreenTest, ATouchOutsideTheWindowGoesBackAndEveryTouchIsSwallowed) {
    auto pause = PauseScreen::create(&owner_);
    scene()->addChild(pause, 998);
    auto below = engine::TouchListener::create();
    int reached = 0;
    // The comma expression counts the touch and then claims it, so any touch that got past the
    // window would show up in reached.
    below->onTouchBegan = [&](engine::Touch*, engine::TouchEvent*) { return ++reached, true; };
    auto table = engine::Node::create();
    scene()->addChild(table, 1);
    table->addTouchListener(below);
    auto& touches = engine::Director::getInstance().getEventDispatcher();
    const engine::Rect bg = pause->getBGRect();
    // Inside the window but on no button: the right end of a row.
    touches.touchBegan({bg.getMaxX() - 5, bg.getMidY()});
    touches.touchEnded({bg.getMaxX() - 5, bg.getMidY()});
    EXPECT_TRUE(owner_.calls.empty());
    touches.touchBegan({bg.getMinX() - 3, bg.getMidY()});
    touches.touchEnded({bg.getMinX() - 3, bg.getMidY()});
    EXPECT_EQ(owner_.calls, std::vector<std::string>{"goBack"});
    EXPECT_EQ(reached, 0);
}

}  // namespace
}  // namespace shelltest
