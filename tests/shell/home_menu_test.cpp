// The home menu: the options as stored, what a push stores, where the
// pieces stand, the touch that passes through, the news check's timer.
#include "shell_fixture.h"

#include "engine/key_value_store.h"
#include "records/settings.h"
#include "shell/footer.h"
#include "shell/home_menu.h"
#include "table/score_type.h"

#include <algorithm>

namespace shelltest {
namespace {

using HomeMenuTest = ShellTest;

// The state is set before create() so that the menu is built for an owner already at home. Order
// 998 keeps it just under the footer, which goes in at 999.
engine::Ref<HomeMenu> openHome(FakeOwner& owner, engine::Scene* scene) {
    owner.state = WindowOwner::kHome;
    auto home = HomeMenu::create(&owner);
    scene->addChild(home, 998);
    return home;
}

TEST_F(HomeMenuTest, ButtonsShowTheStoredOptions) {
    Settings* settings = Settings::getInstance();
    // The settings are written before each create() because the buttons take their selection from
    // them as the menu is built. A fresh menu for each of the four pairs keeps one pair from
    // leaking into the next.
    for (const bool drawOne : {true, false}) {
        for (const bool winnable : {true, false}) {
            settings->setNumCardsFlipped(drawOne ? 1 : 3);
            settings->setWinnable(winnable);
            auto home = HomeMenu::create(&owner_);
            EXPECT_EQ(home->getDrawOneButton()->isSelected(), drawOne);
            EXPECT_EQ(home->getDrawThreeButton()->isSelected(), !drawOne);
            EXPECT_EQ(home->getRandomButton()->isSelected(), !winnable);
            EXPECT_EQ(home->getWinnableButton()->isSelected(), winnable);
            // The two deal buttons match in size.
            EXPECT_EQ(home->getRandomButton()->getContentSize(), home->getWinnableButton()->getContentSize());
        }
    }
}

TEST_F(HomeMenuTest, PushesStoreTheOptionsAtOnce) {
    auto home = HomeMenu::create(&owner_);
    auto& store = engine::KeyValueStore::getInstance();
    // The first argument is true for draw one and false for draw three, so this push has to store
    // 3.
    home->drawPushed(false, true);
    EXPECT_TRUE(home->getDrawThreeButton()->isSelected());
    EXPECT_FALSE(home->getDrawOneButton()->isSelected());
    // The fallback 0 is neither 1 nor 3, so a push that stored nothing fails here.
    EXPECT_EQ(store.getInt("DRAW_TYPE", 0), 3);
    // The selected one pushed again stays selected.
    home->drawPushed(true, true);
    home->drawPushed(true, true);
    EXPECT_TRUE(home->getDrawOneButton()->isSelected());
    EXPECT_EQ(store.getInt("DRAW_TYPE", 0), 1);

    // False means winnable here, and DEAL_TYPE is stored as true for it. The fallback is false, so
    // a missing key cannot pass.
    home->diffPushed(false, true);
    EXPECT_TRUE(home->getWinnableButton()->isSelected());
    EXPECT_TRUE(store.getBool("DEAL_TYPE", false));
}

TEST_F(HomeMenuTest, WinnableTurnsANextVegasGameIntoStandardRandomDoesNot) {
    Settings* settings = Settings::getInstance();
    auto home = HomeMenu::create(&owner_);
    settings->setNextScoring(kVegasScore);
    // Random goes first: after the winnable push the scoring would already be standard, and
    // nothing would show that random leaves Vegas alone.
    home->diffPushed(true, true);
    EXPECT_EQ(settings->getNextScoring(), kVegasScore);
    home->diffPushed(false, true);
    EXPECT_EQ(settings->getNextScoring(), kStandardScore);
    EXPECT_EQ(engine::KeyValueStore::getInstance().getInt("NEXTSCORE_TYPE", -1), kStandardScore);
}

TEST_F(HomeMenuTest, PlayAndTheChallengeButtonAskTheOwner) {
    auto home = HomeMenu::create(&owner_);
    home->startPushed();
    home->challengePushed();
    // The whole list is compared, so the order counts and an extra call to the owner fails too.
    EXPECT_EQ(owner_.calls, (std::vector<std::string>{"restartGame", "challengePushed"}));
}

TEST_F(HomeMenuTest, PortraitStacksTitleWindowAndChallengeInTheMiddle) {
    for (const bool japanese : {false, true}) {
        language(japanese ? "ja" : "en");
        auto home = openHome(owner_, scene());
        const engine::Rect title = worldBox(home->getTitle());
        const engine::Rect window = worldBox(home->getBackground());
        const engine::Rect challenge = worldBox(home->getChallengeItem());
        // The fixture's screen is 720 by 1280 with y growing upwards, so the top is 1280, the
        // middle column 360 and the footer's bar 1280 / 10 = 128.
        EXPECT_NEAR(title.getMaxY(), 1280, 0.5f);  // touching the top
        EXPECT_GE(title.getMinY(), window.getMaxY());
        EXPECT_GE(window.getMinY(), challenge.getMaxY());
        EXPECT_GE(challenge.getMinY(), owner_.bar);  // above the footer
        for (const engine::Rect& r : {title, window, challenge}) EXPECT_NEAR(r.getMidX(), 360, 0.5f);
        // Every button lies inside the window.
        for (const NamedItem& named : home->getItems()) {
            // The challenge button stands below the window, so the bounds do not apply to it.
            if (named.callback == "challengePushed") continue;
            const engine::Rect box = worldBox(named.item);
            EXPECT_GE(box.getMinX(), window.getMinX()) << named.caption;
            EXPECT_LE(box.getMaxX(), window.getMaxX()) << named.caption;
            EXPECT_GE(box.getMinY(), window.getMinY()) << named.caption;
            EXPECT_LE(box.getMaxY(), window.getMaxY()) << named.caption;
        }
        // Takes this language's menu out before the next one joins the same scene.
        home->removeFromParent();
    }
}

TEST_F(HomeMenuTest, LandscapePutsTheWindowRightAndTitleLeftOfTheCentre) {
    // Has to come before the menu is built: it replaces the scene and marks the owner as
    // landscape. The centre is then x = 640.
    screen(1280, 720);
    auto home = openHome(owner_, scene());
    const engine::Rect title = worldBox(home->getTitle());
    const engine::Rect window = worldBox(home->getBackground());
    const engine::Rect challenge = worldBox(home->getChallengeItem());
    EXPECT_GT(window.getMinX(), 640);
    EXPECT_LT(title.getMaxX(), 640);
    EXPECT_LT(challenge.getMaxX(), 640);
    EXPECT_NEAR(title.getMaxY(), window.getMaxY(), 0.5f);  // tops level
    EXPECT_LE(challenge.getMaxY(), title.getMinY() + 0.5f);
    EXPECT_GE(title.getMinX(), 0);
    EXPECT_LE(window.getMaxX(), 1280);
}

TEST_F(HomeMenuTest, TouchesPassThroughAndBringTheCaptionsBack) {
    owner_.state = WindowOwner::kHome;
    auto footer = Footer::create(&owner_);
    owner_.footer = footer;
    scene()->addChild(footer, 999);
    int reached = 0;
    auto table = engine::Node::create();
    table->setContentSize({720, 1280});
    auto below = engine::TouchListener::create();
    // The comma counts the touch and then returns true to claim it.
    below->onTouchBegan = [&](engine::Touch*, engine::TouchEvent*) { return ++reached, true; };
    table->addTouchListener(below);
    // At -100 the table lies under the menu, so it hears the touch only if the menu lets it
    // through.
    scene()->addChild(table, -100);
    auto home = openHome(owner_, scene());
    frames(180);  // the captions have faded
    auto caption = [&] {
        for (engine::Node* child : footer->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) return label;
        return static_cast<engine::Label*>(nullptr);
    };
    // The lookup gives null when the footer has no label, and the next lines dereference it.
    ASSERT_NE(caption(), nullptr);
    EXPECT_EQ(caption()->getOpacity(), 0);
    auto& touches = engine::Director::getInstance().getEventDispatcher();
    touches.touchBegan({20, 640});
    touches.touchEnded({20, 640});
    // No frame runs after the touch, so the captions must be back at once, not faded in.
    EXPECT_EQ(caption()->getOpacity(), 255);
    EXPECT_EQ(reached, 1);
    // The owner is a fixture member and outlives this test's locals, so it lets go of the footer
    // here.
    owner_.footer = nullptr;
}

TEST_F(HomeMenuTest, TheNewsIsCheckedOnceAndAHalfSecondsAfterTheBuild) {
    auto home = openHome(owner_, scene());
    auto checks = [&] { return std::count(owner_.calls.begin(), owner_.calls.end(), "checkNews"); };
    // With 60 frames to the second, 85 frames are 1.42 s and 91 are 1.52 s, one on each side of
    // the 1.5 s.
    frames(85);
    EXPECT_EQ(checks(), 0);
    frames(6);
    EXPECT_EQ(checks(), 1);
    // A rebuild (the app back from the background) waits its own 1.5 s; the old timer is gone.
    home->init();
    frames(85);
    EXPECT_EQ(checks(), 1);
    // A repeating timer would fire about four times in these 385 frames, so a total of 2 also
    // shows that the check runs once per build.
    frames(300);
    EXPECT_EQ(checks(), 2);
}

}  // namespace
}  // namespace shelltest
