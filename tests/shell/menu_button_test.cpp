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
        // Applied to the caption's longer side; the factor for the height is 1.25 in both
        // languages.
        float widthFactor;
    };
    for (const Case& c : {Case{"en", 1.25f}, Case{"ja", 1.15f}}) {
        SCOPED_TRACE(c.lang);
        language(c.lang);
        // The size {0, 0} asks the button to work out its size from the caption.
        auto button = MenuButton::create("Draw 1", {0, 0}, false, 30, true, false);
        ASSERT_TRUE(button);
        const engine::Size caption = button->getCaption()->getContentSize();
        // The larger side is used, so a very short caption does not give a button narrower than
        // its text is tall. For example, an English caption of 80 by 36 gives 100 by 45.
        const float m = std::max(caption.width, caption.height);
        EXPECT_FLOAT_EQ(button->getContentSize().width, m * c.widthFactor);
        EXPECT_FLOAT_EQ(button->getContentSize().height, caption.height * 1.25f);
        EXPECT_FLOAT_EQ(button->getBackground()->getContentSize().width, m * c.widthFactor);
    }
}

TEST_F(MenuButtonTest, CaptionColoursFollowTheSelectionAndTheBackdrop) {
    struct Case {
        const char* theme;
        engine::Color3B unselected;
    };
    const engine::Color3B white{255, 255, 255};
    for (const Case& c : {Case{"halloween", {255, 179, 132}}, Case{"christmas", {96, 229, 240}},
                          Case{"classic", {1, 250, 195}}}) {
        SCOPED_TRACE(c.theme);
        // The theme is set before create, since the unselected colour depends on it. The selected
        // colour is white under all three.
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
    // The frame is remembered while the button is disabled, so an unchanged pointer later proves
    // that selecting did not swap the picture.
    engine::SpriteFrame* frame = background->getFrame();
    button->setSelected(true);
    EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(background->getFrame(), frame);  // still "buttonDisabled"
    EXPECT_EQ(button->getCaption()->getColor(), (engine::Color3B{155, 155, 155}));
    // Enabling must also bring the caption out of its disabled grey.
    button->setEnabled(true);
    EXPECT_EQ(button->getCaption()->getColor(), (engine::Color3B{255, 255, 255}));
}

TEST_F(MenuButtonTest, AGivenSizeIsKeptAndALongCaptionShrinksToFit) {
    auto button = MenuButton::create("A caption far too long for this button", {160, 48}, false, 30, false, false);
    EXPECT_NEAR(button->getContentSize().width, 160, 0.01);
    EXPECT_NEAR(button->getContentSize().height, 48, 0.01);
    const engine::Rect caption = worldBox(button->getCaption()), own = worldBox(button);
    // The world box includes the caption's scale. With a width of 160, the text may take at most
    // 160 * 0.9 = 144.
    EXPECT_LE(caption.size.width, own.size.width * 0.9f + 0.01f);
    // Width alone would not catch a caption that fits but is shifted, so both edges are checked
    // too.
    EXPECT_GE(caption.getMinX(), own.getMinX());
    EXPECT_LE(caption.getMaxX(), own.getMaxX());
}

}  // namespace
}  // namespace shelltest
