#include "engine_fixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

Ref<SpriteFrame> frame30x30() {
    Ref<Texture> t = Texture::createFromPixels("win", 40, 40, std::vector<std::uint8_t>(40 * 40 * 4, 255));
    return SpriteFrame::create(t, {10, 10, 30, 30}, false, {}, {30, 30});
}

}  // namespace

TEST_F(EngineTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
    struct Case {
        Rect insets;
        Size size;
        std::vector<float> xs, ys;  // cell edges in node space
    } cases[] = {
        // Default: the middle third.
        {{}, {100, 60}, {0, 10, 90, 100}, {0, 10, 50, 60}},
        // Given insets: left 4, right 30 - 24 = 6, bottom 5, top 30 - 20 = 10.
        {{4, 5, 20, 15}, {50, 40}, {0, 4, 44, 50}, {0, 5, 30, 40}},
        // Smaller than the caps: they shrink in proportion and the middle goes.
        {{}, {10, 30}, {0, 5, 10}, {0, 10, 20, 30}},
    };
    for (const Case& c : cases) {
        Ref<NineSliceSprite> s = NineSliceSprite::createWithFrame(frame30x30(), c.insets);
        s->setContentSize(c.size);
        const auto quads = s->computeQuads();
        EXPECT_EQ(quads.size(), (c.xs.size() - 1) * (c.ys.size() - 1)) << c.size.width;
        std::vector<float> xs, ys;
        for (const auto& q : quads) {
            for (float v : {q.corner[0].x, q.corner[1].x})
                if (std::find(xs.begin(), xs.end(), v) == xs.end()) xs.push_back(v);
            for (float v : {q.corner[0].y, q.corner[3].y})
                if (std::find(ys.begin(), ys.end(), v) == ys.end()) ys.push_back(v);
        }
        std::sort(xs.begin(), xs.end());
        std::sort(ys.begin(), ys.end());
        EXPECT_EQ(xs, c.xs) << c.size.width;
        EXPECT_EQ(ys, c.ys) << c.size.width;
    }
}

TEST_F(EngineTest, NineSliceCellsSampleTheMatchingPartsOfTheFrame) {
    Ref<NineSliceSprite> s = NineSliceSprite::createWithFrame(frame30x30(), {4, 5, 20, 15});
    s->setContentSize({50, 40});
    const auto quads = s->computeQuads();
    ASSERT_EQ(quads.size(), 9u);
    // First cell: bottom-left corner, 4 x 5 points = the frame's bottom-left
    // 4 x 5 pixels, which lie at texture x 10..14, y 35..40 (y down).
    EXPECT_EQ(quads[0].texel[0], Vec2(10, 40));
    EXPECT_EQ(quads[0].texel[2], Vec2(14, 35));
    // Last cell: top-right corner, texture x 34..40, y 10..20.
    EXPECT_EQ(quads[8].texel[2], Vec2(40, 10));
    EXPECT_EQ(quads[8].texel[0], Vec2(34, 20));
    EXPECT_EQ(quads[8].corner[2], Vec2(50, 40));
}

TEST_F(EngineTest, NineSliceFrameChangeReturnsToTheFrameSize) {
    Ref<NineSliceSprite> s = NineSliceSprite::createWithFrame(frame30x30());
    s->setContentSize({80, 20});
    s->setFrame(frame30x30());
    EXPECT_EQ(s->getContentSize(), Size(30, 30));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
}
