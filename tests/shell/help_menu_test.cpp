// The help window: each view built behind the loader within a frame budget,
// its first line at the top of the view, the support button, the scroll.
#include "shell_fixture.h"

#include "engine/label.h"
#include "shell/help_menu.h"
#include "shell/links.h"
#include "text/keyboard_shortcuts.h"
#include "text/text_tables.h"

#include <algorithm>

namespace shelltest {
namespace {

using HelpMenuTest = ShellTest;

// The owner's state is set before the window is created. The window is held both by the scene and
// by the returned reference, so callers that open several must remove each from the scene.
engine::Ref<HelpMenu> openHelp(FakeOwner& owner, engine::Scene* scene, int mode) {
    owner.state = WindowOwner::kHelp;
    auto help = HelpMenu::create(&owner);
    scene->addChild(help, 998);
    // A new window already starts building the rules, so only the other views need a switch.
    if (mode != HelpMenu::kHelpRules) help->switchMode(mode);
    return help;
}

// Frames until the build ends (the window's update is run by the owner each frame).
int build(HelpMenu& help, int limit = 5000) {
    // Returns the number of updates used, which the tests compare with the number of lines. The
    // limit turns a build that never ends into a wrong count instead of a hang.
    int n = 0;
    while (help.isBuilding() && n < limit) {
        help.update(1.0f / 60);
        ++n;
    }
    return n;
}

// The labels of the content, from the top of the view down.
std::vector<engine::Label*> labelsTopDown(const HelpMenu& help) {
    // The pointers are borrowed from the content, so they are good only until the view is rebuilt
    // or removed.
    std::vector<engine::Label*> out;
    for (engine::Node* child : help.getContent()->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) out.push_back(label);
    // Y grows upwards, so the largest y comes first. Labels at the same height end up in no
    // particular order.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->getPositionY() > b->getPositionY(); });
    return out;
}

// With no time budget a view takes one frame per line: the frame counts
// below show that every line of its tables was built.
class OneLinePerFrame {
public:
    OneLinePerFrame() { HelpMenu::setFrameBudgetMs(0); }
    ~OneLinePerFrame() { HelpMenu::setFrameBudgetMs(HelpMenu::kDefaultFrameBudgetMs); }
};

TEST_F(HelpMenuTest, EachViewTakesOneFramePerLineBehindTheLoader) {
    OneLinePerFrame oneLine;
    struct Case {
        int mode;
        int frames;
        const char* top;     // the first label from the top
        const char* bottom;  // the last one
    };
    const Case cases[] = {
        {HelpMenu::kHelpRules, texts::kHelpLines, texts::helpLine(0, 0),
         texts::helpLine(0, texts::kHelpLines - 1)},
        {HelpMenu::kHelpTerms, texts::kLicenseLines + texts::kAdIdNoticeLines,
         texts::text(0, texts::TextId::kTermsOfService),
         texts::adIdNoticeLine(0, texts::kAdIdNoticeLines - 1)},
        {HelpMenu::kHelpNotices, texts::kOpenSourceLines, texts::text(0, texts::TextId::kLicenseAgreement),
         texts::openSourceNoticeLine(0, texts::kOpenSourceLines - 1)},
    };
    for (const Case& c : cases) {
        auto help = openHelp(owner_, scene(), c.mode);
        EXPECT_TRUE(help->isBuilding());
        ASSERT_NE(help->getLoader(), nullptr);
        EXPECT_TRUE(help->getLoader()->isEffectivelyVisible());
        EXPECT_FALSE(help->getContent()->isVisible());
        EXPECT_EQ(build(*help), c.frames) << c.mode;
        EXPECT_EQ(help->getLoader(), nullptr);
        EXPECT_TRUE(help->getContent()->isVisible());
        const auto labels = labelsTopDown(*help);
        ASSERT_FALSE(labels.empty());
        EXPECT_EQ(labels.front()->getString(), c.top) << c.mode;
        // The last line of the table keeps its text; tabs become spaces.
        std::string bottom = c.bottom;
        std::replace(bottom.begin(), bottom.end(), '\t', ' ');
        EXPECT_EQ(labels.back()->getString().substr(0, 3), bottom.substr(0, 3)) << c.mode;
        // The content's top stands at the top of the view, nothing above it.
        const engine::Node* content = help->getContent();
        EXPECT_NEAR(content->getPositionY() + content->getContentSize().height, help->getViewHeight(), 0.01f);
        const engine::Label* top = labels.front();
        EXPECT_LE(top->getPositionY() + top->getContentSize().height,
                  content->getContentSize().height + 0.01f);
        help->removeFromParent();
    }
}

TEST_F(HelpMenuTest, WithABudgetAFrameBuildsManyLinesAndTheSameView) {
    // A budget no frame reaches builds the whole view in its first frame; the
    // default one builds the longest view in well under a second at 60 frames/s.
    HelpMenu::setFrameBudgetMs(60'000);
    auto whole = openHelp(owner_, scene(), HelpMenu::kHelpNotices);
    EXPECT_EQ(build(*whole), 1);
    const std::size_t lines = labelsTopDown(*whole).size();
    whole->removeFromParent();
    HelpMenu::setFrameBudgetMs(HelpMenu::kDefaultFrameBudgetMs);
    auto help = openHelp(owner_, scene(), HelpMenu::kHelpNotices);
    const int frames = build(*help);
    EXPECT_LT(frames, texts::kOpenSourceLines / 2);
    EXPECT_EQ(labelsTopDown(*help).size(), lines);
}

TEST_F(HelpMenuTest, OnTheDesktopTheKeysCloseTheRules) {
    OneLinePerFrame oneLine;
    HelpMenu::setShowsKeys(true);
    auto help = openHelp(owner_, scene(), HelpMenu::kHelpRules);
    EXPECT_EQ(build(*help), texts::kHelpLines + texts::kKeyboardShortcutLines);
    HelpMenu::setShowsKeys(false);
    const auto labels = labelsTopDown(*help);
    ASSERT_GE(labels.size(), static_cast<std::size_t>(texts::kKeyboardShortcutLines + 1));
    EXPECT_EQ(labels.front()->getString(), texts::helpLine(0, 0));
    // The keys' heading comes right after the last line of the rules.
    const std::size_t heading = labels.size() - texts::kKeyboardShortcutLines;
    EXPECT_EQ(labels[heading]->getString(), texts::keyboardShortcutLine(0, 0));
    EXPECT_EQ(labels.back()->getString().substr(0, 6), "Ctrl+Q");
}

TEST_F(HelpMenuTest, TheTermsEndWithTheFiveNoticeLinesBelowTheAgreement) {
    auto help = openHelp(owner_, scene(), HelpMenu::kHelpTerms);
    build(*help);
    const auto labels = labelsTopDown(*help);
    ASSERT_GE(labels.size(), static_cast<std::size_t>(texts::kAdIdNoticeLines + 1));
    // Counts back from the end, so i = 0 is the first notice line and the last i is the bottom
    // label.
    for (int i = 0; i < texts::kAdIdNoticeLines; ++i)
        EXPECT_EQ(labels[labels.size() - texts::kAdIdNoticeLines + i]->getString(),
                  texts::adIdNoticeLine(0, i));
    // The label just above the notice must be the agreement's last line, which shows that nothing
    // was dropped or put in between.
    EXPECT_EQ(labels[labels.size() - texts::kAdIdNoticeLines - 1]->getString(),
              texts::licenseAgreementLine(0, texts::kLicenseLines - 1));
}

TEST_F(HelpMenuTest, JapaneseFillerHeadingsGetNoBar) {
    language("ja");
    auto help = openHelp(owner_, scene(), HelpMenu::kHelpRules);
    build(*help);
    int bars = 0;
    for (engine::Node* child : help->getContent()->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child);
            sprite && !dynamic_cast<engine::Label*>(child))
            ++bars;
    // Lines 0 and 6 are full-width spaces; only line 16 is a heading with text.
    EXPECT_EQ(bars, 1);
}

TEST_F(HelpMenuTest, TheRulesViewHasTheSupportButtonAtTheBottomAndTheTwoViewButtons) {
    auto help = openHelp(owner_, scene(), HelpMenu::kHelpRules);
    build(*help);
    std::vector<std::string> callbacks;
    for (const NamedItem& named : help->getItems()) callbacks.push_back(named.callback);
    // The order matters below, where index 1 is used as the button to the terms and index 2 as the
    // support button.
    EXPECT_EQ(callbacks, (std::vector<std::string>{"switchMode", "switchMode", "launchSupport"}));
    const engine::MenuItem* support = help->getItems()[2].item;
    const auto labels = labelsTopDown(*help);
    // The button and the labels may have different parents, so both are converted to world
    // coordinates before their heights are compared.
    EXPECT_LT(support->getParent()->convertToWorldSpace(support->getPosition()).y,
              labels.back()->convertToWorldSpace({0, 0}).y);
    help->launchSupport();
    EXPECT_EQ(java_->opened, std::vector<std::string>{links::supportPage()});

    // Activating the item goes through its own callback, as a tap would. The view is rebuilt by
    // this, so the label and button pointers taken above are not used afterwards.
    help->getItems()[1].item->activate();
    EXPECT_EQ(help->getHelpMode(), HelpMenu::kHelpTerms);
    EXPECT_TRUE(help->isBuilding());
    EXPECT_TRUE(help->getItems().empty());  // the other views have no buttons
}

TEST_F(HelpMenuTest, TheNoticesScrollToTheirLastLineAndNoFurther) {
    screen(1280, 720);
    auto help = openHelp(owner_, scene(), HelpMenu::kHelpNotices);
    build(*help);
    engine::ScrollView* view = help->getScrollView();
    const float top = view->getContentOffset().y;
    // The smallest offset shows the top of the text, and scrolling towards the end raises it.
    EXPECT_NEAR(top, view->getMinOffsetY(), 0.01f);
    view->scrollBy(-100);  // nothing above the first line
    EXPECT_NEAR(view->getContentOffset().y, top, 0.01f);
    // The mouse wheel reaches the view through the dispatcher.
    const engine::Vec2 centre = view->convertToWorldSpace({view->getContentSize().width / 2, 10});
    auto& touches = engine::Director::getInstance().getEventDispatcher();
    EXPECT_TRUE(touches.scroll(centre, 40));
    EXPECT_NEAR(view->getContentOffset().y, top + 40, 0.01f);
    // Each turn moves by 40 until the end is reached. The cap of 5000 turns stops the loop if the
    // view does not move.
    for (int i = 0; i < 5000 && view->getContentOffset().y < view->getMaxOffsetY(); ++i)
        touches.scroll(centre, 40);
    // Exact equality holds because the last step is cut off at the limit, even when less than 40
    // was left.
    EXPECT_EQ(view->getContentOffset().y, view->getMaxOffsetY());
    const auto labels = labelsTopDown(*help);
    const engine::Vec2 lastBottom = labels.back()->convertToWorldSpace({0, 0});
    EXPECT_GE(lastBottom.y, view->convertToWorldSpace({0, 0}).y - 0.01f);
    // A drag moves it back up.
    touches.touchBegan(centre);
    // The touch starts 10 above the lower edge and moves down 200, so it leaves the view on the
    // way. The view must go on following a drag that began inside it.
    touches.touchMoved({centre.x, centre.y - 200});
    touches.touchEnded({centre.x, centre.y - 200});
    EXPECT_NEAR(view->getContentOffset().y, view->getMaxOffsetY() - 200, 0.5f);
}

}  // namespace
}  // namespace shelltest
