// The footer: what each state shows, where the icons go, the slide.
#include "shell_fixture.h"

#include "shell/footer.h"

namespace shelltest {
namespace {

using FooterTest = ShellTest;

// Keeps the order of getItems, so the comparison below checks the order of the buttons as well as
// which ones there are.
std::vector<std::string> callbacks(const Footer& footer) {
    std::vector<std::string> out;
    for (const NamedItem& item : footer.getItems()) out.push_back(item.callback);
    return out;
}

TEST_F(FooterTest, EachStateHasItsButtons) {
    struct Case {
        int state;
        const char* mode;
        std::vector<std::string> callbacks;
    };
    const Case cases[] = {
        {WindowOwner::kHome, "home", {"statsPushed", "settingsPushed", "stylePushed"}},
        {WindowOwner::kGame, "game", {"undoPushed", "pausePushed", "hintPushed", "autoCompletePushed"}},
        {WindowOwner::kPause, "pause", {"backPushed"}},
        {WindowOwner::kStats, "back", {"backPushed"}},
        {WindowOwner::kHelp, "back", {"backPushed"}},
        {WindowOwner::kSettings, "settings", {"backPushed"}},
        {WindowOwner::kResult, "results", {"backPushed"}},
        {WindowOwner::kDailyResult, "results", {"backPushed"}},
        {WindowOwner::kVictory, "none", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // The state is set before create, and each state gets a footer of its own; no footer
        // changes state here.
        owner_.state = c.state;
        auto footer = Footer::create(&owner_);
        EXPECT_EQ(footer->getMode(), c.mode);
        EXPECT_EQ(callbacks(*footer), c.callbacks);
    }
}

TEST_F(FooterTest, IconsSpreadAcrossTheWidth) {
    auto footer = Footer::create(&owner_);
    for (int n : {1, 2, 3, 4}) {
        SCOPED_TRACE(n);
        std::vector<engine::Ref<engine::MenuItem>> items;
        for (int i = 0; i < n; ++i)
            items.push_back(engine::MenuItemSprite::create(Footer::createFooterButton("undoButton"), [] {}));
        footer->positionIcons(items);
        // One, two and four icons stand at (i + 1) / (n + 1) of the width, so two land at 240 and
        // 480 of 720. Three are the exception: they stand at 72, 360 and 648, where the rule would
        // give 180, 360 and 540.
        const std::vector<float> expected = n == 1   ? std::vector<float>{0.5f}
                                            : n == 3 ? std::vector<float>{0.1f, 0.5f, 0.9f}
                                            : n == 2 ? std::vector<float>{1 / 3.0f, 2 / 3.0f}
                                                     : std::vector<float>{0.2f, 0.4f, 0.6f, 0.8f};
        for (int i = 0; i < n; ++i) EXPECT_NEAR(items[i]->getPositionX(), expected[i] * 720, 0.01) << i;
        // Each icon, half its item, is 0.6 of the bar height in portrait.
        EXPECT_NEAR(items[0]->getContentSize().height / 2 * items[0]->getScale(), 0.6f * owner_.bar, 0.01);
    }
}

TEST_F(FooterTest, ButtonsCallTheOwnerAndMarkWhatWasUsed) {
    auto footer = Footer::create(&owner_);
    scene()->addChild(footer, 999);
    footer->undoPushed();
    footer->hintPushed();
    footer->pausePushed();
    footer->autoCompletePushed();
    // The list holds the calls in the order they were made, so a press that reached the owner
    // twice or not at all would show too.
    EXPECT_EQ(owner_.calls, (std::vector<std::string>{"undo", "requestHint", "pause", "setAutoWinMode 3"}));
    EXPECT_TRUE(footer->getUndoUsed());
    EXPECT_TRUE(footer->getHintUsed());
    EXPECT_FALSE(footer->getAutoCompleteItem()->isVisible());
}

TEST_F(FooterTest, HidingSlidesTheIconsOffTheScreenAndShowingBringsThemBack) {
    auto footer = Footer::create(&owner_);
    scene()->addChild(footer, 999);
    // Also false when there is no undo button at all. In the table above only kGame has one, so
    // the fixture's owner has to start in that state for the last check on visible to pass.
    auto visible = [&] {
        for (const ItemPlacement& p : placeItems(footer->getItems()))
            if (p.callback == "undoPushed") return p.visible;
        return false;
    };
    // The product is cut to whole frames: 0.3 seconds gives 18 steps of a sixtieth.
    auto run = [](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
            engine::Director::getInstance().step(1.0f / 60);
    };
    footer->hide();
    run(0.3f);
    EXPECT_FALSE(footer->getShown());
    EXPECT_FALSE(visible());
    const double before = footer->getTimeOut();
    // The clock is moved by hand between hide and show, so that getTimeOut has some hidden time to
    // grow by.
    engine::Clock::advance(500);
    footer->show();
    EXPECT_GT(footer->getTimeOut(), before);
    run(0.3f);
    EXPECT_TRUE(visible());
    EXPECT_EQ(footer->getPosition(), engine::Vec2(0, 0));
}

}  // namespace
}  // namespace shelltest
