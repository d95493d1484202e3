// The backend's own rasterizer: sampled quads against a slow floating-point
// reference, compositing arithmetic, opaque margins, and tile culling against
// drawing everything.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "engine/sdl/frame_renderer.h"
#include "engine/sdl/raster.h"
#include "engine/sdl/worker_pool.h"

using namespace engine;
using namespace engine::sdl;

namespace {

constexpr std::uint32_t kBackground = 0xFF204060u;

struct Canvas {
    int w, h;
    std::vector<std::uint32_t> px;
    Canvas(int width, int height, std::uint32_t fill = kBackground)
        : w(width), h(height), px(static_cast<std::size_t>(width) * height, fill) {}
    PixelTarget target() { return {px.data(), w, w, h}; }
    std::uint32_t at(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
};

int channel(std::uint32_t p, int c) { return static_cast<int>((p >> (8 * c)) & 255); }

// A picture with detail everywhere, premultiplied; transparent corners of
// radius `round` and, if translucent, alpha falling off to the right.
PixelImage picture(int w, int h, int round = 0, bool translucent = false) {
    PixelImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int cx = std::clamp(x, round, w - 1 - round), cy = std::clamp(y, round, h - 1 - round);
            const bool inside = (x - cx) * (x - cx) + (y - cy) * (y - cy) <= round * round;
            std::uint32_t a = inside ? 255 : 0;
            if (translucent && inside) a = 255 - static_cast<std::uint32_t>(x * 200 / w);
            const std::uint32_t r = (x * 37 + y * 11) % 256 * a / 255, g = (x * 5 + y * 29) % 256 * a / 255,
                                b = (x ^ y) * 7 % 256 * a / 255;
            img.row(y)[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    img.scanOpacity();
    return img;
}

// What drawAffine should produce, in floating point, pixel by pixel.
void referenceAffine(Canvas& c, const IntRect& area, const AffineDraw& d) {
    for (int y = area.y0; y < area.y1; ++y)
        for (int x = area.x0; x < area.x1; ++x) {
            const double xc = x + 0.5, yc = y + 0.5;
            const double s = d.s.at(xc, yc), t = d.t.at(xc, yc);
            if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
            double src[4];
            if (!d.image) {
                for (int k = 0; k < 4; ++k) src[k] = channel(d.color, k);
            } else {
                const double u =
                    std::clamp(d.u.at(xc, yc) - 0.5, double(d.texels.x0), double(d.texels.x1 - 1));
                const double v =
                    std::clamp(d.v.at(xc, yc) - 0.5, double(d.texels.y0), double(d.texels.y1 - 1));
                const int ix = static_cast<int>(std::floor(u)), iy = static_cast<int>(std::floor(v));
                const int ix1 = std::min(ix + 1, d.texels.x1 - 1), iy1 = std::min(iy + 1, d.texels.y1 - 1);
                const double fx = u - ix, fy = v - iy;
                const double tint[4] = {d.tint.b / 256.0, d.tint.g / 256.0, d.tint.r / 256.0,
                                        d.tint.a / 256.0};
                for (int k = 0; k < 4; ++k) {
                    auto tap = [&](int tx, int ty) { return double(channel(d.image->row(ty)[tx], k)); };
                    const double top = tap(ix, iy) * (1 - fx) + tap(ix1, iy) * fx;
                    const double bottom = tap(ix, iy1) * (1 - fx) + tap(ix1, iy1) * fx;
                    src[k] = (top * (1 - fy) + bottom * fy) * tint[k];
                }
            }
            std::uint32_t out = 0;
            const std::uint32_t dst = c.at(x, y);
            for (int k = 0; k < 4; ++k) {
                const double v = src[k] + channel(dst, k) * (255 - src[3]) / 255;
                out |= static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L)) << (8 * k);
            }
            c.px[static_cast<std::size_t>(y) * c.w + x] = out;
        }
}

// A rectangle of w x h texels at (tx, ty) drawn w * scale x h * scale,
// turned by degrees about the screen point (cx, cy); flip mirrors it.
AffineDraw placed(const PixelImage& img, IntRect texels, float cx, float cy, float scale, float degrees,
                  bool flip, Color4B tint) {
    const float hw = texels.width() * scale / 2, hh = texels.height() * scale / 2;
    const float a = degrees * 3.14159265f / 180, cs = std::cos(a), sn = std::sin(a);
    auto at = [&](float x, float y) { return std::pair{cx + x * cs - y * sn, cy + x * sn + y * cs}; };
    const auto bl = at(-hw, hh), br = at(hw, hh), tr = at(hw, -hh), tl = at(-hw, -hh);
    const float screen[4][2] = {
        {bl.first, bl.second}, {br.first, br.second}, {tr.first, tr.second}, {tl.first, tl.second}};
    float l = float(texels.x0), r = float(texels.x1);
    if (flip) std::swap(l, r);
    const float tx[4][2] = {
        {l, float(texels.y1)}, {r, float(texels.y1)}, {r, float(texels.y0)}, {l, float(texels.y0)}};
    AffineDraw d;
    EXPECT_TRUE(mapQuad(screen, tx, &img, tint, d));
    return d;
}

struct AffineCase {
    const char* name;
    float scale, degrees;
    bool flip;
    Color4B tint;
    IntRect area;  // what the draw may touch (a tile, a clip)
};

}  // namespace

TEST(Raster, SampledQuadsMatchTheReference) {
    const PixelImage img = picture(48, 40, 6, true);
    const IntRect part{4, 2, 44, 38};  // a frame of a sheet: nothing outside it may show
    const AffineCase cases[] = {
        {"upright 1:1", 1, 0, false, {255, 255, 255, 255}, {0, 0, 160, 120}},
        {"turned", 1, 33, false, {255, 255, 255, 255}, {0, 0, 160, 120}},
        {"mirrored quarter", 1.5f, 90, true, {255, 255, 255, 255}, {0, 0, 160, 120}},
        {"grown 4x", 4, 200, false, {255, 255, 255, 255}, {0, 0, 160, 120}},
        {"tinted and faded", 1.3f, -17, false, {255, 128, 0, 128}, {0, 0, 160, 120}},
        {"cut to a tile", 2.5f, 71, false, {255, 255, 255, 255}, {64, 48, 128, 64}},
        {"shrunk a third", 0.3f, 12, false, {255, 255, 255, 255}, {0, 0, 160, 120}},
    };
    for (const AffineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const AffineDraw d = placed(img, part, 80, 60, c.scale, c.degrees, c.flip, c.tint);
        Canvas got(160, 120), want(160, 120);
        drawAffine(got.target(), c.area, d);
        referenceAffine(want, c.area, d);
        int differing = 0, worst = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x) {
                const bool inArea = x >= c.area.x0 && x < c.area.x1 && y >= c.area.y0 && y < c.area.y1;
                if (!inArea) {
                    ASSERT_EQ(got.at(x, y), kBackground) << "drawn outside its area at " << x << "," << y;
                }
                for (int k = 0; k < 4; ++k) {
                    const int diff = std::abs(channel(got.at(x, y), k) - channel(want.at(x, y), k));
                    worst = std::max(worst, diff);
                    if (diff > 4) ++differing;
                }
            }
        // 7-bit weights round a little; a pixel whose centre sits on an edge may go either way.
        EXPECT_LE(differing, 8) << "worst channel difference " << worst;
    }
}

TEST(Raster, MapQuadPinsCornersAndPicksAHalvedLevelWhenShrunkFar) {
    const PixelImage img = picture(64, 64);
    const float screen[4][2] = {{10, 26}, {26, 26}, {26, 10}, {10, 10}};  // 64 texels onto 16 pixels
    const float tx[4][2] = {{0, 64}, {64, 64}, {64, 0}, {0, 0}};
    AffineDraw d;
    ASSERT_TRUE(mapQuad(screen, tx, &img, {255, 255, 255, 255}, d));
    EXPECT_EQ(d.image, &img.level(2));  // one texel of the quarter-size level per pixel
    EXPECT_EQ(d.texels, (IntRect{0, 0, 16, 16}));
    EXPECT_NEAR(d.s.at(10, 26), 0, 1e-9);
    EXPECT_NEAR(d.s.at(26, 26), 1, 1e-9);
    EXPECT_NEAR(d.t.at(10, 10), 1, 1e-9);
    EXPECT_NEAR(d.u.at(26, 10), 16, 1e-9);
    EXPECT_NEAR(d.v.at(26, 10), 0, 1e-9);
    const float flat[4][2] = {{0, 0}, {10, 0}, {20, 0}, {10, 0}};
    EXPECT_FALSE(mapQuad(flat, tx, &img, {255, 255, 255, 255}, d));
}

TEST(Raster, CompositingIsPremultipliedOverAndKeepsTheFrameOpaque) {
    Canvas c(4, 1, 0xFF00FF00u);  // opaque green
    fillRect(c.target(), {0, 0, 1, 1}, premultiplied({0, 0, 0, 128}));
    fillRect(c.target(), {1, 0, 2, 1}, premultiplied({255, 0, 0, 255}));
    PixelImage white(1, 1);
    white.row(0)[0] = 0xFFFFFFFFu;
    white.scanOpacity();
    blitImage(c.target(), {2, 0, 3, 1}, white, 2, 0, Modulation::of({0, 0, 255, 64}));
    EXPECT_EQ(c.at(0, 0), 0xFF007F00u);  // half black over green
    EXPECT_EQ(c.at(1, 0), 0xFFFF0000u);
    // A quarter of blue over green: the tint multiplies by 64/256, a hair under 64/255.
    EXPECT_EQ(c.at(2, 0) & 0xFFFFFF00u, 0xFF00C000u);
    EXPECT_NEAR(channel(c.at(2, 0), 0), 64, 1);
    EXPECT_EQ(c.at(3, 0), 0xFF00FF00u);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(c.at(x, 0) >> 24, 255u);
}

// Wide blits, composited several pixels at a time, give the pixels that
// blitting one column at a time gives: clear, opaque and translucent texels
// side by side, plain and tinted, over a background that varies.
TEST(Raster, WideBlitsEqualBlitsColumnByColumn) {
    constexpr int kW = 41, kH = 6;
    PixelImage img(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // Runs of four clear, four opaque, then mixed alphas.
            const int run = (x / 4 + y) % 3;
            const std::uint32_t a = run == 0   ? 0
                                    : run == 1 ? 255
                                               : static_cast<std::uint32_t>((x * 53 + y * 31) % 256);
            const std::uint32_t r = (x * 37 + y * 11) % 256 * a / 255, g = (x * 5 + y * 29) % 256 * a / 255,
                                b = (x ^ y) * 7 % 256 * a / 255;
            img.row(y)[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    img.scanOpacity();
    const Color4B tints[] = {
        {255, 255, 255, 255}, {200, 100, 50, 255}, {255, 255, 255, 90}, {30, 220, 140, 170}};
    for (const Color4B& tint : tints) {
        Canvas wide(kW + 3, kH), narrow(kW + 3, kH);
        for (std::size_t i = 0; i < wide.px.size(); ++i)
            wide.px[i] = narrow.px[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
        const Modulation m = Modulation::of(tint);
        blitImage(wide.target(), {0, 0, kW + 3, kH}, img, 2, 0, m);
        for (int x = 2; x < kW + 2; ++x) blitImage(narrow.target(), {x, 0, x + 1, kH}, img, 2, 0, m);
        EXPECT_EQ(wide.px, narrow.px) << "tint alpha " << int(tint.a) << ", red " << int(tint.r);
    }
}

TEST(Raster, OpaqueMarginIsTheDepthOfTheDeepestClearPixel) {
    const PixelImage rounded = picture(40, 50, 8);
    const PixelImage translucent = picture(40, 50, 0, true);
    PixelImage holed = picture(40, 50);
    holed.row(25)[20] = 0;
    holed.scanOpacity();
    struct Case {
        const PixelImage* image;
        IntRect rect;
        int margin;
    } cases[] = {
        {&rounded, {0, 0, 40, 50}, 3},    // 8 * (1 - 1/sqrt 2), rounded up past the last clear pixel
        {&rounded, {10, 10, 30, 40}, 0},  // a part inside the corners
        {&translucent, {0, 0, 40, 50}, -1}, {&holed, {0, 0, 40, 50}, -1},
        {&holed, {0, 0, 40, 20}, 0},        {&rounded, {30, 40, 50, 60}, -1},  // reaches past the image
    };
    for (const Case& c : cases) EXPECT_EQ(c.image->opaqueMargin(c.rect), c.margin);
}

// Culling skips only what is fully covered, and tiles drawn on threads meet
// without seams: the frame is the same as drawing every command in full.
TEST(Raster, CulledTiledFramesEqualDrawingEverything) {
    const PixelImage card = picture(60, 84, 7), glass = picture(30, 30, 0, true);
    std::mt19937 rng(7);
    auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    for (int scene = 0; scene < 6; ++scene) {
        std::vector<DrawCommand> commands;
        const IntRect screen{0, 0, 300, 200};
        commands.push_back(DrawCommand::fill(screen, {0, 0, 0, 255}));
        commands.push_back(DrawCommand::blit(screen, card, {0, 0, 60, 84}, 120, 40, {255, 255, 255, 255}));
        for (int i = 0; i < 40; ++i) {
            const int kind = static_cast<int>(uni(0, 4));
            const IntRect clip = i % 7 == 0 ? IntRect{50, 30, 250, 170} : screen;
            if (kind == 0) {
                const int x = static_cast<int>(uni(-20, 280)), y = static_cast<int>(uni(-20, 180));
                const std::uint8_t a = uni(0, 1) < 0.5f ? 255 : 100;
                commands.push_back(
                    DrawCommand::fill(IntRect{x, y, x + 70, y + 40}.intersect(clip), {200, 50, 90, a}));
            } else if (kind == 1) {
                const int x = static_cast<int>(uni(-30, 290)), y = static_cast<int>(uni(-30, 190));
                commands.push_back(DrawCommand::blit(clip, card, {0, 0, 60, 84}, x, y, {255, 255, 255, 255}));
            } else {
                const PixelImage& img = kind == 2 ? card : glass;
                const std::uint8_t fade = uni(0, 1) < 0.8f ? 255 : 160;
                const AffineDraw d = placed(img, {0, 0, img.width(), img.height()}, uni(0, 300), uni(0, 200),
                                            uni(0.5f, 4), uni(0, 360), false, {255, 255, 255, fade});
                commands.push_back(DrawCommand::quad(clip, d));
            }
        }
        Canvas tiled(300, 200), full(300, 200);
        FrameRenderer threaded(2), plain(0);
        threaded.setMinSharedTiles(1);
        plain.setCulling(false);
        threaded.begin(tiled.target());
        plain.begin(full.target());
        for (const DrawCommand& c : commands) {
            threaded.add(c);
            plain.add(c);
        }
        threaded.finish();
        plain.finish();
        int differing = 0;
        for (std::size_t i = 0; i < tiled.px.size(); ++i) differing += tiled.px[i] != full.px[i];
        EXPECT_EQ(differing, 0) << "scene " << scene;
    }
}

namespace {

// One thing on screen, as a frame's command: a fill, an upright image or a
// turned and scaled one.
struct Item {
    int kind;  // 0 fill, 1 blit, 2 sampled
    const PixelImage* image;
    float x, y, scale, degrees;
    Color4B colour;
};

DrawCommand commandFor(const Item& it, const IntRect& screen) {
    const int x = static_cast<int>(it.x), y = static_cast<int>(it.y);
    switch (it.kind) {
    case 0: return DrawCommand::fill(IntRect{x, y, x + 50, y + 30}, it.colour);
    case 1:
        return DrawCommand::blit(screen, *it.image, {0, 0, it.image->width(), it.image->height()}, x, y,
                                 it.colour);
    default:
        return DrawCommand::quad(screen, placed(*it.image, {0, 0, it.image->width(), it.image->height()},
                                                it.x, it.y, it.scale, it.degrees, false, it.colour));
    }
}

}  // namespace

// Frames drawn over the last one, tiles redrawn only where their commands
// changed, equal frames drawn whole, whatever changes: places, tints, turns,
// order, things gone and new, pixels changed in place, and another image made
// where a freed one lived.
TEST(Raster, KeptFramesEqualFramesDrawnWhole) {
    PixelImage card = picture(60, 84, 7), glass = picture(30, 30, 0, true);
    std::optional<PixelImage> reused(std::in_place, picture(40, 40, 4));
    const IntRect screen{0, 0, 300, 200};
    std::vector<Item> items = {
        {2, &card, 150, 100, 1.5f, 20, {255, 255, 255, 255}},
        {1, &*reused, 20, 120, 1, 0, {255, 255, 255, 255}},
        {1, &glass, 200, 30, 1, 0, {255, 255, 255, 200}},
        {0, nullptr, 90, 60, 1, 0, {10, 200, 90, 140}},
    };
    for (int i = 0; i < 12; ++i)
        items.push_back({i % 3, i % 2 ? &card : &glass, 25.0f * i, 13.0f * i, 1, 0, {255, 255, 255, 255}});
    std::mt19937 rng(11);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    FrameRenderer kept(2);
    kept.setMinSharedTiles(1);  // the few changed tiles too are shared out
    Canvas partial(300, 200);
    std::size_t fewestTiles = SIZE_MAX;
    for (int frame = 0; frame < 40; ++frame) {
        const int change = frame == 0 ? -1 : frame % 8;
        Item& it = items[pick(items.size())];
        switch (change) {
        case 0: it.x += 7, it.y -= 3; break;
        case 1: it.colour.a = static_cast<std::uint8_t>(it.colour.a / 2 + 40), it.colour.g = 90; break;
        case 2: it.degrees += 11, it.scale *= 1.1f; break;
        case 3: std::swap(items[pick(items.size())], items[pick(items.size())]); break;
        case 4: items.erase(items.begin() + static_cast<std::ptrdiff_t>(pick(items.size()))); break;
        case 5: items.push_back({1, &glass, 30.0f + frame, 150, 1, 0, {255, 255, 255, 255}}); break;
        case 6:  // same object, new pixels
            for (int x = 0; x < card.width(); ++x) card.row(frame % card.height())[x] = 0xFF0000FFu;
            card.scanOpacity();
            break;
        case 7: {  // a new image at the old one's address
            const PixelImage* before = &*reused;
            reused.reset();
            reused.emplace(picture(40, 40, frame % 9));
            ASSERT_EQ(&*reused, before);
            break;
        }
        default: break;
        }
        kept.begin(partial.target(), frame > 0);
        kept.add(DrawCommand::fill(screen, {0, 0, 0, 255}));
        for (const Item& i : items) kept.add(commandFor(i, screen));
        kept.finish();
        if (change >= 0) fewestTiles = std::min(fewestTiles, kept.tilesDrawn());

        Canvas whole(300, 200);
        FrameRenderer plain(0);
        plain.begin(whole.target());
        plain.add(DrawCommand::fill(screen, {0, 0, 0, 255}));
        for (const Item& i : items) plain.add(commandFor(i, screen));
        plain.finish();
        int differing = 0;
        for (std::size_t i = 0; i < whole.px.size(); ++i) differing += whole.px[i] != partial.px[i];
        ASSERT_EQ(differing, 0) << "frame " << frame << ", change " << change;
    }
    EXPECT_LT(fewestTiles, 40u);  // of 5 x 13
}

// An animation's frames cut from one sheet: where two frames hold the same
// pixels, the next frame leaves the tile alone; where they differ, it is
// drawn, and the frame equals one drawn whole.
TEST(Raster, FramesOfOneSheetRedrawOnlyWhereTheyDiffer) {
    // Two 128 x 32 frames side by side; the second differs in its top-left 20 x 10 only.
    PixelImage sheet(256, 32);
    const PixelImage detail = picture(128, 32, 0, true);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 256; ++x) sheet.row(y)[x] = detail.row(y)[x % 128];
    for (int y = 0; y < 10; ++y)
        for (int x = 128; x < 148; ++x) sheet.row(y)[x] = 0xFF00FF00u;
    sheet.scanOpacity();
    const IntRect screen{0, 0, 256, 64};
    Canvas partial(256, 64), whole(256, 64);
    FrameRenderer kept(0), plain(0);
    auto draw = [&](FrameRenderer& r, Canvas& c, bool keep, int frameX) {
        r.begin(c.target(), keep);
        r.add(DrawCommand::fill(screen, {20, 40, 60, 255}));
        r.add(DrawCommand::blit(screen, sheet, {frameX, 0, frameX + 128, 32}, 70, 20, {255, 255, 255, 255}));
        r.finish();
    };
    draw(kept, partial, false, 0);
    draw(kept, partial, true, 128);
    // The patch at (70..90, 20..30) lies in tile (64..128, 16..32) alone.
    EXPECT_EQ(kept.tilesDrawn(), 1u);
    draw(plain, whole, false, 128);
    EXPECT_EQ(partial.px, whole.px);
    draw(kept, partial, true, 128);
    EXPECT_EQ(kept.tilesDrawn(), 0u);
}

// An animation's frames as images of their own (scaled copies): where the
// next frame's pixels are the last one's, its tiles are left alone, unless
// the last image was changed in place since it was drawn.
TEST(Raster, FramesOfTheirOwnRedrawOnlyWhereTheyDiffer) {
    const PixelImage detail = picture(128, 32, 0, true);
    auto frameImage = [&](std::uint32_t patch) {
        auto img = std::make_unique<PixelImage>(128, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 128; ++x)
                img->row(y)[x] = x < 20 && y < 10 && patch ? patch : detail.row(y)[x];
        img->scanOpacity();
        return img;
    };
    const IntRect screen{0, 0, 256, 64};
    Canvas partial(256, 64);
    FrameRenderer kept(0);
    auto draw = [&](FrameRenderer& r, Canvas& c, bool keep, const PixelImage& img) {
        r.begin(c.target(), keep);
        r.add(DrawCommand::fill(screen, {20, 40, 60, 255}));
        r.add(DrawCommand::blit(screen, img, {0, 0, 128, 32}, 70, 20, {255, 255, 255, 255}));
        r.finish();
    };
    auto drawnWhole = [&](const PixelImage& img) {
        Canvas whole(256, 64);
        FrameRenderer plain(0);
        draw(plain, whole, false, img);
        return whole.px;
    };
    auto first = frameImage(0);
    draw(kept, partial, false, *first);
    // The patch at (70..90, 20..30) lies in tile (64..128, 16..32) alone.
    auto second = frameImage(0xFF00FF00u);
    draw(kept, partial, true, *second);
    EXPECT_EQ(kept.tilesDrawn(), 1u);
    EXPECT_EQ(partial.px, drawnWhole(*second));
    first.reset();  // gone: what the frame kept of it is compared
    auto third = frameImage(0xFF00FF00u);
    draw(kept, partial, true, *third);
    EXPECT_EQ(kept.tilesDrawn(), 0u);
    // The last frame's image changed in place after it was drawn: what the
    // screen shows can no longer be told from it, so its tiles are drawn.
    for (int x = 0; x < 128; ++x) third->row(31)[x] = 0xFF0000FFu;
    third->scanOpacity();
    auto fourth = frameImage(0xFF00FF00u);
    for (int x = 0; x < 128; ++x) fourth->row(31)[x] = 0xFF0000FFu;
    fourth->scanOpacity();
    draw(kept, partial, true, *fourth);
    EXPECT_GT(kept.tilesDrawn(), 0u);
    EXPECT_EQ(partial.px, drawnWhole(*fourth));
}

// Only the tiles under commands that changed are compared and drawn, however
// the list moved around them: a duplicate gone, one put in the middle.
TEST(Raster, OnlyTilesUnderChangedCommandsAreDrawn) {
    const IntRect screen{0, 0, 256, 64};  // 4 x 4 tiles
    const DrawCommand bg = DrawCommand::fill(screen, {20, 40, 60, 255});
    const DrawCommand veil = DrawCommand::fill({10, 5, 30, 12}, {255, 0, 0, 120});     // tile (0, 0)
    const DrawCommand tint = DrawCommand::fill({20, 0, 40, 10}, {0, 0, 255, 120});     // over the veil
    const DrawCommand patch = DrawCommand::fill({200, 40, 250, 60}, {0, 255, 0, 90});  // tiles (3, 2..3)
    struct Frame {
        std::vector<DrawCommand> commands;
        std::size_t tiles;
    };
    const Frame frames[] = {
        {{bg, veil, veil}, 16},
        {{bg, veil}, 1},  // one veil less: its tile alone
        {{bg, patch, veil}, 2},
        {{bg, patch, veil}, 0},
        {{bg, veil, patch}, 0},  // another order, but apart: the same pixels
        {{bg, veil, tint, patch}, 1},
        {{bg, tint, veil, patch}, 1},  // another order over each other
        {{bg}, 3},
    };
    Canvas partial(256, 64);
    FrameRenderer kept(0);
    for (std::size_t f = 0; f < std::size(frames); ++f) {
        kept.begin(partial.target(), f > 0);
        for (const DrawCommand& c : frames[f].commands) kept.add(c);
        kept.finish();
        EXPECT_EQ(kept.tilesDrawn(), frames[f].tiles) << "frame " << f;
        Canvas whole(256, 64);
        FrameRenderer plain(0);
        plain.begin(whole.target());
        for (const DrawCommand& c : frames[f].commands) plain.add(c);
        plain.finish();
        EXPECT_EQ(partial.px, whole.px) << "frame " << f;
    }
}

// An animation over the edge of an enlarged picture, as the home screen's
// shine over the title: each frame draws again only the animation's box,
// across whole tiles in the rows the picture covers (its sampling steps from
// a tile's left edge), and equals the frame drawn whole.
TEST(Raster, AnAnimationDrawsOnlyItsBoxOverASampledPicture) {
    const PixelImage glass = picture(30, 30, 0, true);
    std::vector<PixelImage> frames;
    for (int f = 0; f < 4; ++f) frames.push_back(picture(40, 20, f * 3, f % 2 == 1));
    const IntRect screen{0, 0, 256, 64};  // 4 x 4 tiles
    // 45 x 45 around (60, 20): pixels x 37..83, y 0..43 on screen.
    const AffineDraw enlarged = placed(glass, {0, 0, 30, 30}, 60, 20, 1.5f, 0, false, {255, 255, 255, 255});
    auto draw = [&](FrameRenderer& r, Canvas& c, bool keep, int f) {
        r.begin(c.target(), keep);
        r.add(DrawCommand::fill(screen, {20, 40, 60, 255}));
        r.add(DrawCommand::quad({37, 0, 83, 43}, enlarged));
        r.add(DrawCommand::blit(screen, frames[static_cast<std::size_t>(f)], {0, 0, 40, 20}, 70, 40,
                                {255, 255, 255, 255}));
        r.finish();
    };
    Canvas partial(256, 64);
    FrameRenderer kept(0);
    draw(kept, partial, false, 0);
    for (int f = 1; f < 4; ++f) {
        SCOPED_TRACE(f);
        draw(kept, partial, true, f);
        // Tile (1, 2) holds the picture's last rows: 40..43 of 40..48.
        const std::vector<IntRect> want = {{64, 40, 128, 48}, {70, 48, 110, 60}};
        EXPECT_EQ(kept.drawnAreas(), want);
        Canvas whole(256, 64);
        FrameRenderer plain(0);
        draw(plain, whole, false, f);
        EXPECT_EQ(partial.px, whole.px);
    }
}

// What is drawn again is the part of each tile under the changed commands,
// and comes back as few boxes: runs in a row, stacked when they match.
TEST(Raster, DrawnPartsMergeIntoBoxes) {
    Canvas c(300, 100);  // 5 x 7 tiles, the last row 4 pixels high
    FrameRenderer r(0);
    const IntRect screen{0, 0, 300, 100};
    auto frame = [&](const IntRect& card) {
        r.begin(c.target(), true);
        r.add(DrawCommand::fill(screen, {0, 0, 0, 255}));
        r.add(DrawCommand::fill(card, {255, 0, 0, 255}));
        r.finish();
    };
    frame({10, 10, 20, 20});
    ASSERT_EQ(r.drawnAreas().size(), 1u);
    EXPECT_EQ(r.drawnAreas()[0], screen);  // the first frame is drawn whole
    frame({10, 10, 20, 20});
    EXPECT_TRUE(r.drawnAreas().empty());
    EXPECT_EQ(r.tilesDrawn(), 0u);
    frame({70, 20, 140, 99});  // the old place in tiles of rows 0..1, the new one in tiles 1..2 of rows 1..6
    const std::vector<IntRect> want = {{10, 10, 20, 20}, {70, 20, 140, 99}};
    EXPECT_EQ(r.drawnAreas(), want);
    EXPECT_EQ(r.tilesDrawn(), 2u + 12u);
}

TEST(Raster, WorkerPoolRunsEveryJobOnceInEveryBatch) {
    WorkerPool pool(3);
    std::vector<int> runs(97);
    const std::function<void(int)> job = [&](int i) { ++runs[static_cast<std::size_t>(i)]; };
    for (int batch = 1; batch <= 50; ++batch) {
        pool.run(static_cast<int>(runs.size()), job);
        for (int r : runs) ASSERT_EQ(r, batch);
    }
}
