// The windows' layout helper: stacks, rows of cells and pairs, by drawn sizes.
#include "shell/window_layout.h"

#include <gtest/gtest.h>

namespace {

engine::Ref<engine::Node> box(float w, float h, float scale = 1) {
    auto n = engine::Node::create();
    n->setContentSize({w, h});
    n->setScale(scale);
    return n;
}

TEST(WindowLayoutTest, ASpreadStackFillsItsRoomWithEqualGaps) {
    // Drawn heights 10, 20 (10 at scale 2) and 30 in a room of 100 below y 200.
    auto a = box(5, 10), b = box(5, 10, 2), c = box(5, 30);
    window_layout::spreadDown({a, b, c}, 200, 100);
    EXPECT_FLOAT_EQ(a->getPositionY(), 195);
    EXPECT_FLOAT_EQ(b->getPositionY(), 160);
    EXPECT_FLOAT_EQ(c->getPositionY(), 115);
    // The last one ends at the room's foot.
    EXPECT_FLOAT_EQ(c->getPositionY() - window_layout::heightOf(c) / 2, 100);

    // One node has no gap to share: it hangs from the top.
    auto alone = box(5, 40);
    window_layout::spreadDown({alone}, 200, 100);
    EXPECT_FLOAT_EQ(alone->getPositionY(), 180);
}

TEST(WindowLayoutTest, StepsCellsAndPairsKeepTheirGaps) {
    struct Below {
        float previousY, previousHeight, gap, nextHeight, y;
    };
    for (const Below& c : {Below{100, 20, 5, 10, 80}, Below{0, 0, 0, 0, 0}, Below{50, 10, 2, 30, 28}}) {
        EXPECT_FLOAT_EQ(window_layout::below(c.previousY, c.previousHeight, c.gap, c.nextHeight), c.y);
    }
    // Cells 30 wide, 4 apart, from 10: centres 25, 59, 93.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(window_layout::cellX(10, 30, 4, i), 25 + 34.0f * i);

    const window_layout::Pair pair = window_layout::pairAbout(100, 5, 40, 20);
    EXPECT_FLOAT_EQ(pair.left, 75);  // its right edge 5 left of the centre
    EXPECT_FLOAT_EQ(pair.right, 115);
}

TEST(WindowLayoutTest, SizesAreAsDrawn) {
    auto n = box(40, 10);
    n->setScale(0.5f, 3);
    EXPECT_FLOAT_EQ(window_layout::widthOf(n), 20);
    EXPECT_FLOAT_EQ(window_layout::heightOf(n), 30);
}

}  // namespace
