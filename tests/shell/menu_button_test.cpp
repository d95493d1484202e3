// The button widget: its sizes from the caption, its states and colours.
#include "shell_fixture.h"

#include "records/settings.h"
#include "shell/menu_button.h"

namespace shelltest {
namespace {

using MenuButtonTest = ShellTest;

TEST_F(MenuButtonTest, AToggleSizedFromItsCaptionLeavesRoomAroundIt) {
    struct Case {
        const char* lang;
        float widthFactor;
    };
    // The language is set before the button is made, so the caption measured is the one in that
    // language.
    for (const Case& c : {Case{"en", 1.25f}, Case{"ja", 1.25f}}) {
        SCOPED_TRACE(c.lang);
        language(c.lang);
        // A size of {0, 0} leaves the size to the caption.
        auto button = MenuButton::create("Draw 1", {0, 0}, false, 40, true, false);
        ASSERT_TRUE(button);
        const engine::Size caption = button->getCaption()->getContentSize();
        // The width grows from the caption's longer side, the height from its height alone. A
        // caption of 100 by 40 gives a button of 125 by 50, and a caption taller than wide still
        // gets a width of 1.25 times its height.
        const float m = std::max(caption.width, caption.height);
        EXPECT_FLOAT_EQ(button->getContentSize().width, m * c.widthFactor);
        EXPECT_FLOAT_EQ(button->getContentSize().height, caption.height * 1.25f);
        EXPECT_FLOAT_EQ(button->getBackground()->getContentSize().width, m * c.widthFactor);
    }
}

// The least a finger hits, whatever size the window gives, and a caption
// that keeps off the rounded ends.
TEST_F(MenuButtonTest, ButtonsAreBigEnoughToHitAndCaptionsStayInside) {
    struct Case {
        const char* lang;
        const char* caption;
        engine::Size size;
        float fontSize;
        bool toggle;
    };
    // The cases mix sizes taken from the caption with given ones. {80, 16} and {30, 30} are below
    // the least size and have to grow.
    for (const Case& c :
         {Case{"en", "Draw 1", {0, 0}, 12, true}, Case{"en", "No Thank You", {80, 16}, 6, false},
          Case{"ja", "\u0033\u679a\u3081\u304f\u308a", {0, 0}, 30, true},
          Case{"ja", "\u30ce\u30fc\u30de\u30eb\u30ce\u30fc\u30de\u30eb", {150, 60}, 0, true},
          Case{"en", "Cancel", {30, 30}, 0, false}}) {
        SCOPED_TRACE(c.caption);
        language(c.lang);
        auto button = MenuButton::create(c.caption, c.size, false, c.fontSize, c.toggle, false);
        ASSERT_TRUE(button);
        const engine::Size own = button->getContentSize();
        EXPECT_GE(std::min(own.width, own.height), 44.0f);
        const engine::Label* caption = button->getCaption();
        // The content size leaves out the label's own scale, so a shrunk caption needs the factor
        // to give the width on show.
        const float shown = caption->getContentSize().width * caption->getScaleX();
        // A 150 by 60 button keeps min(18, 30) = 18 free at each end, which leaves 114 for the
        // caption.
        const float roundedEnd = std::min(own.height * 0.3f, own.width * 0.2f);
        EXPECT_LE(shown, own.width - 2 * roundedEnd + 0.01f);
        EXPECT_NEAR(caption->getPositionX(), own.width / 2, 0.01f);
    }
}

TEST_F(MenuButtonTest, CaptionColoursFollowTheSelectionAndTheBackdrop) {
    struct Case {
        const char* theme;
        engine::Color3B unselected;
    };
    const engine::Color3B white{255, 255, 255};
    for (const Case& c : {Case{"halloween", {206, 160, 132}}, Case{"christmas", {150, 190, 198}},
                          Case{"classic", {146, 194, 180}}}) {
        SCOPED_TRACE(c.theme);
        // The theme is set before the button is built, and its unselected colour is checked first.
        // The selected caption is white under each theme.
        Settings::getInstance()->setBGTheme(c.theme);
        auto button = MenuButton::create("Vegas", {200, 60}, false, 0, true, false);
        EXPECT_EQ(button->getCaption()->getColor(), c.unselected);
        button->setSelected(true);
        EXPECT_EQ(button->getCaption()->getColor(), white);
        EXPECT_TRUE(button->isSelected());
    }
}

TEST_F(MenuButtonTest, ADisabledButtonIgnoresSelection) {
    auto button = MenuButton::create("Vegas", {200, 60}, false, 0, true, false);
    button->setEnabled(false);
    auto* background = dynamic_cast<engine::NineSliceSprite*>(button->getBackground());
    ASSERT_NE(background, nullptr);
    // Taken after disabling, so the comparison below shows that the selection did not swap the
    // frame.
    engine::SpriteFrame* frame = background->getFrame();
    button->setSelected(true);
    EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(background->getFrame(), frame);  // still "buttonDisabled"
    EXPECT_EQ(button->getCaption()->getColor(), (engine::Color3B{155, 155, 155}));
    // Enabling turns the grey caption white, although the ignored call left the button unselected.
    button->setEnabled(true);
    EXPECT_EQ(button->getCaption()->getColor(), (engine::Color3B{255, 255, 255}));
}

TEST_F(MenuButtonTest, AGivenSizeIsKeptAndALongCaptionShrinksToFit) {
    auto button =
        MenuButton::create("A caption far too long for this button", {160, 48}, false, 30, false, false);
    // Both sides are above the least of 44, so the size stays as given.
    EXPECT_NEAR(button->getContentSize().width, 160, 0.01);
    EXPECT_NEAR(button->getContentSize().height, 48, 0.01);
    const engine::Rect caption = worldBox(button->getCaption()), own = worldBox(button);
    // worldBox() measures after scaling, so no factor is needed here: the caption may take 144 of
    // the 160.
    EXPECT_LE(caption.size.width, own.size.width * 0.9f + 0.01f);
    EXPECT_GE(caption.getMinX(), own.getMinX());
    EXPECT_LE(caption.getMaxX(), own.getMaxX());
}

}  // namespace
}  // namespace shelltest
