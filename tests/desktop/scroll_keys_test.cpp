/*
 * Checks how keys scroll a view and which view in a node tree receives them. Offsets run from -900
 * at the first line up to 0 at the last, so moving down raises the offset. ScrollKeys::press
 * returns whether it used the key, and false leaves the key for others; scrollingView picks the
 * view that the keys should go to.
 */
#include "desktop/scroll_keys.h"

#include "engine/scroll_view.h"

#include <gtest/gtest.h>

namespace {

using engine::sdl::KeyPress;

KeyPress key(const char* name, bool shift = false, bool ctrl = false) {
    KeyPress k;
    k.name = name;
    k.shift = shift;
    k.ctrl = ctrl;
    return k;
}

// A view 100 high onto 1000 of content, shown from its first line (offset -900).
engine::Ref<engine::ScrollView> longView() {
    auto content = engine::Node::create();
    content->setContentSize({200, 1000});
    auto view = engine::ScrollView::create({200, 100}, content);
    view->setContentOffset({0, view->getMinOffsetY()});
    return view;
}

TEST(ScrollKeysTest, EachKeyMovesTheViewItsOwnWay) {
    // A page is 90 in a view 100 high, so 10 points of the old text stay in sight after each step.
    const float line = engine::ScrollView::kLinePoints, page = 90;
    struct Case {
        KeyPress key;
        float startAt;  // offset before the key
        float endsAt;
    };
    // The last two rows check the clamping: -50 + 90 would be 40 and stops at 0, and -880 - 90
    // would be -970 and stops at -900.
    const Case cases[] = {
        {key("down"), -900, -900 + line},
        {key("up"), -500, -500 - line},
        {key("pagedown"), -900, -900 + page},
        {key("space"), -900, -900 + page},
        {key("pageup"), -500, -500 - page},
        {key("space", true), -500, -500 - page},
        {key("end"), -900, 0},
        {key("home"), -300, -900},
        {key("pagedown"), -50, 0},  // never past the last line
        {key("pageup"), -880, -900},
    };
    for (const Case& c : cases) {
        auto view = longView();
        view->setContentOffset({0, c.startAt});
        EXPECT_TRUE(ScrollKeys::press(*view, c.key)) << c.key.name;
        EXPECT_FLOAT_EQ(view->getContentOffset().y, c.endsAt)
            << c.key.name << (c.key.shift ? " with shift" : "");
    }
}

TEST(ScrollKeysTest, ArrowsAtAnEndAndOtherKeysAreLeftToTheButtons) {
    auto view = longView();
    // An arrow that can't move the view returns false, while the rows above show that one with
    // room to move returns true.
    EXPECT_FALSE(ScrollKeys::press(*view, key("up"))) << "at the first line";
    view->setContentOffset({0, 0});
    EXPECT_FALSE(ScrollKeys::press(*view, key("down"))) << "at the last line";
    // The last entry is end with ctrl held: the modifier alone makes press leave it, as plain end
    // is a scrolling key.
    for (const KeyPress& k : {key("left"), key("tab"), key("enter"), key("end", false, true)})
        EXPECT_FALSE(ScrollKeys::press(*view, k)) << k.name;
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0);
}

TEST(ScrollKeysTest, TheViewFoundIsTheTopmostOneThatScrolls) {
    auto root = engine::Node::create();
    EXPECT_EQ(ScrollKeys::scrollingView(root), nullptr);
    auto shortContent = engine::Node::create();
    shortContent->setContentSize({200, 50});
    auto fits = engine::ScrollView::create({200, 100}, shortContent);
    root->addChild(fits);
    EXPECT_EQ(ScrollKeys::scrollingView(root), nullptr) << "a view its content fits does not scroll";
    auto lower = longView(), upper = longView();
    root->addChild(lower);
    auto holder = engine::Node::create();
    holder->addChild(upper);
    root->addChild(holder);
    // The upper view was added after the lower one and so lies above it. It is found although it
    // sits one level deeper in the tree.
    EXPECT_EQ(ScrollKeys::scrollingView(root), upper.get());
    // Hiding the parent is enough to rule out the view inside, though the view's own visibility
    // hasn't been changed.
    holder->setVisible(false);
    EXPECT_EQ(ScrollKeys::scrollingView(root), lower.get());
}

}  // namespace
