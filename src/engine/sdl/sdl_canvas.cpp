#include <algorithm>
#include <cmath>

#include "engine/font.h"
#include "engine/sdl/backend_impl.h"
#include "engine/sdl/raster.h"

namespace engine::sdl {
namespace {

constexpr float kAlignEpsilon = 0.01f;

bool near(float a, float b) { return std::fabs(a - b) < kAlignEpsilon; }

// Corners bl, br, tr, tl forming an upright rectangle, turned by quarters or not.
bool axisAligned(const Vec2 (&c)[4]) {
    return (near(c[0].y, c[1].y) && near(c[3].y, c[2].y) && near(c[0].x, c[3].x) && near(c[1].x, c[2].x)) ||
           (near(c[0].x, c[1].x) && near(c[3].x, c[2].x) && near(c[0].y, c[3].y) && near(c[1].y, c[2].y));
}

struct Bounds {
    float minX, minY, maxX, maxY;
};

Bounds boundsOf(const float (&p)[4][2]) {
    Bounds b{p[0][0], p[0][1], p[0][0], p[0][1]};
    for (const auto& q : p) {
        b.minX = std::min(b.minX, q[0]);
        b.maxX = std::max(b.maxX, q[0]);
        b.minY = std::min(b.minY, q[1]);
        b.maxY = std::max(b.maxY, q[1]);
    }
    return b;
}

// The upright box the bounds cover, corners rounded to the nearest pixel.
IntRect roundedBox(const Bounds& b) {
    return {static_cast<int>(std::lround(b.minX)), static_cast<int>(std::lround(b.minY)),
            static_cast<int>(std::lround(b.maxX)), static_cast<int>(std::lround(b.maxY))};
}

int clampToInt(float v) { return static_cast<int>(std::clamp(v, -1e8f, 1e8f)); }

}  // namespace

SdlCanvas::SdlCanvas(FrameRenderer& frame, TextureStore& textures, TextStore& texts, int width, int height,
                     std::uint64_t frameNumber, DecodeProbe* probe)
    : frame_(frame),
      textures_(textures),
      texts_(texts),
      width_(width),
      height_(height),
      frameNumber_(frameNumber),
      probe_(probe) {}

IntRect SdlCanvas::reach(const float (&screen)[4][2]) const {
    const Bounds b = boundsOf(screen);
    if (!(b.minX < b.maxX && b.minY < b.maxY)) return {};  // also NaN corners
    const IntRect r{clampToInt(std::floor(b.minX)), clampToInt(std::floor(b.minY)),
                    clampToInt(std::ceil(b.maxX)), clampToInt(std::ceil(b.maxY))};
    const IntRect in = r.intersect(clip());
    return in.empty() ? IntRect{} : in;
}

void SdlCanvas::drawTexture(const Texture& texture, const TexturedQuad& quad, Color4B tint) {
    if (tint.a == 0) return;
    if (probe_) {
        probe_->drawTexture(texture, quad, tint);
        const auto* held = dynamic_cast<const TextureHandle*>(texture.backendData.get());
        if (textures_.needsDecode(texture) || (held && held->released)) {
            skipped_ = true;
            return;
        }
    }
    TextureHandle* h = textures_.handleFor(texture);
    if (!h) return;
    // The image may hold the texture scaled or turned.
    const Vec2 texel[4] = {h->toImage(quad.texel[0]), h->toImage(quad.texel[1]), h->toImage(quad.texel[2]),
                           h->toImage(quad.texel[3])};
    drawImage(*h->image, h, quad.corner, texel, tint);
}

void SdlCanvas::drawImage(const PixelImage& image, TextureHandle* h, const Vec2 (&corner)[4],
                          const Vec2 (&texel)[4], Color4B tint) {
    float screen[4][2];
    for (int i = 0; i < 4; ++i) {
        screen[i][0] = corner[i].x;
        screen[i][1] = static_cast<float>(height_) - corner[i].y;
    }
    const IntRect box = reach(screen);
    if (box.empty()) return;
    ++drawCalls_;

    if (axisAligned(corner) && axisAligned(texel)) {
        // The common case: an upright box on screen, drawn as a 1:1 blit of
        // the texture or of a copy made once (scaled, mirrored or turned a
        // quarter as needed). Linear map texel deltas -> screen deltas from two
        // edges: a signed scale, or a signed swap of the axes for a quarter turn.
        const float tux = texel[1].x - texel[0].x,
                    tuy = texel[1].y - texel[0].y;  // along the picture's bottom
        const float tvx = texel[3].x - texel[0].x,
                    tvy = texel[3].y - texel[0].y;  // up the picture's left side
        const float sux = screen[1][0] - screen[0][0], suy = screen[1][1] - screen[0][1];
        const float svx = screen[3][0] - screen[0][0], svy = screen[3][1] - screen[0][1];
        const float det = tux * tvy - tvx * tuy;
        if (std::fabs(det) < 1e-6f) return;
        // M = S * T^-1 with S = [su sv], T = [tu tv] as columns.
        const float m00 = (sux * tvy - svx * tuy) / det, m01 = (svx * tux - sux * tvx) / det;
        const float m10 = (suy * tvy - svy * tuy) / det, m11 = (svy * tux - suy * tvx) / det;
        int orientation = 0;
        if (std::fabs(m00) + std::fabs(m11) < std::fabs(m01) + std::fabs(m10)) {
            orientation = kTurn;
            if (m10 < 0) orientation |= kFlipH;
            if (m01 > 0) orientation |= kFlipV;
        } else {
            if (m00 < 0) orientation |= kFlipH;
            if (m11 < 0) orientation |= kFlipV;
        }
        const IntRect dst = roundedBox(boundsOf(screen));
        if (dst.empty()) return;
        const float tx0 = std::min({texel[0].x, texel[1].x, texel[3].x});
        const float tx1 = std::max({texel[0].x, texel[1].x, texel[3].x});
        const float ty0 = std::min({texel[0].y, texel[1].y, texel[3].y});
        const float ty1 = std::max({texel[0].y, texel[1].y, texel[3].y});
        const IntRect whole{static_cast<int>(std::lround(tx0)), static_cast<int>(std::lround(ty0)),
                            static_cast<int>(std::lround(tx1)), static_cast<int>(std::lround(ty1))};
        const IntRect src = whole.intersect({0, 0, image.width(), image.height()});
        if (src.empty()) return;
        const IntRect area = dst.intersect(clip());
        if (area.empty()) return;
        // A picture reaching past its image (one kept only where it shows on
        // screen) is still blitted where it has pixels.
        if (orientation == 0 && whole.width() == dst.width() && whole.height() == dst.height()) {
            frame_.add(DrawCommand::blit(area, image, whole, dst.x0, dst.y0, tint));
            return;
        }
        if (h && src == whole) {
            if (const PixelImage* copy = textures_.transformedCopy(*h, src, dst.width(), dst.height(),
                                                                   orientation, frameNumber_)) {
                frame_.add(DrawCommand::blit(area, *copy, {0, 0, copy->width(), copy->height()}, dst.x0,
                                             dst.y0, tint));
                return;
            }
        }
        // Sampled over the same whole pixels a blit would cover, so that a
        // neighbour blitted on a shared edge meets it exactly.
        const Bounds b = boundsOf(screen);
        float snapped[4][2];
        for (int i = 0; i < 4; ++i) {
            snapped[i][0] =
                static_cast<float>(screen[i][0] - b.minX < b.maxX - screen[i][0] ? dst.x0 : dst.x1);
            snapped[i][1] =
                static_cast<float>(screen[i][1] - b.minY < b.maxY - screen[i][1] ? dst.y0 : dst.y1);
        }
        drawMapped(&image, snapped, texel, tint, box);
        return;
    }
    drawMapped(&image, screen, texel, tint, box);
}

void SdlCanvas::drawMapped(const PixelImage* image, const float (&screen)[4][2], const Vec2 (&texel)[4],
                           Color4B tint, const IntRect& box) {
    const float tex[4][2] = {{texel[0].x, texel[0].y},
                             {texel[1].x, texel[1].y},
                             {texel[2].x, texel[2].y},
                             {texel[3].x, texel[3].y}};
    AffineDraw draw;
    if (mapQuad(screen, tex, image, tint, draw)) frame_.add(DrawCommand::quad(box, draw));
}

void SdlCanvas::fillQuad(const Vec2 (&corner)[4], Color4B color) {
    if (color.a == 0) return;
    float screen[4][2];
    for (int i = 0; i < 4; ++i) {
        screen[i][0] = corner[i].x;
        screen[i][1] = static_cast<float>(height_) - corner[i].y;
    }
    const IntRect box = reach(screen);
    if (box.empty()) return;
    ++drawCalls_;
    if (axisAligned(corner)) {
        const IntRect area = roundedBox(boundsOf(screen)).intersect(clip());
        if (!area.empty()) frame_.add(DrawCommand::fill(area, color));
        return;
    }
    const Vec2 unused[4];
    drawMapped(nullptr, screen, unused, color, box);
}

// A line wholly outside the clip is not rendered at all: a long text in a
// scroll view would otherwise rasterise every one of its lines on the frame
// it first shows. The box is padded by a line height for glyphs that reach
// past their line.
bool SdlCanvas::lineHidden(Size lineBox, const Affine& lineToWorld) const {
    const float pad = lineBox.height;
    const Vec2 corner[4] = {lineToWorld.apply({-pad, -pad}), lineToWorld.apply({lineBox.width + pad, -pad}),
                            lineToWorld.apply({lineBox.width + pad, lineBox.height + pad}),
                            lineToWorld.apply({-pad, lineBox.height + pad})};
    float screen[4][2];
    for (int i = 0; i < 4; ++i) {
        screen[i][0] = corner[i].x;
        screen[i][1] = static_cast<float>(height_) - corner[i].y;
    }
    return reach(screen).empty();
}

void SdlCanvas::drawTextLine(const TrueTypeFont& font, std::string_view utf8, Size lineBox,
                             const Affine& lineToWorld, Color4B color) {
    if (color.a == 0 || utf8.empty()) return;
    if (lineHidden(lineBox, lineToWorld)) return;
    // Rendered at the size it appears on screen, so scaled labels stay sharp.
    const float scale = std::sqrt(std::fabs(lineToWorld.a * lineToWorld.d - lineToWorld.b * lineToWorld.c));
    const int px = std::clamp(static_cast<int>(std::lround(font.getSize() * scale)), 1, 1000);
    const TextStore::Entry* e = texts_.get(font.getFullPath(), px, utf8, frameNumber_);
    if (!e) return;
    // Line-space units per rendered pixel.
    const float unit = font.getSize() / static_cast<float>(px);
    const float baseline = lineBox.height - font.getAscent();
    const float top = baseline + static_cast<float>(e->ascent) * unit;
    const float bottom = top - static_cast<float>(e->h) * unit;
    const float right = static_cast<float>(e->w) * unit;
    const Vec2 corner[4] = {lineToWorld.apply({0, bottom}), lineToWorld.apply({right, bottom}),
                            lineToWorld.apply({right, top}), lineToWorld.apply({0, top})};
    const Vec2 texel[4] = {{0, static_cast<float>(e->h)},
                           {static_cast<float>(e->w), static_cast<float>(e->h)},
                           {static_cast<float>(e->w), 0},
                           {0, 0}};
    if (axisAligned(corner)) {
        // Rendered at screen size: blit 1:1 at the rounded top-left corner.
        const float w = std::fabs(corner[1].x - corner[0].x), hgt = std::fabs(corner[3].y - corner[0].y);
        if (std::fabs(w - static_cast<float>(e->w)) < 1.5f &&
            std::fabs(hgt - static_cast<float>(e->h)) < 1.5f && corner[1].x > corner[0].x &&
            corner[3].y > corner[0].y) {
            const int x = static_cast<int>(std::lround(corner[3].x));
            const int y = static_cast<int>(std::lround(static_cast<float>(height_) - corner[3].y));
            const IntRect area = IntRect{x, y, x + e->w, y + e->h}.intersect(clip());
            if (!area.empty()) {
                ++drawCalls_;
                frame_.add(DrawCommand::blit(area, *e->image, {0, 0, e->w, e->h}, x, y, color));
            }
            return;
        }
    }
    // Mirrored, rotated or scaled past the rendered size: sampled, without
    // keeping scaled copies of text.
    drawImage(*e->image, nullptr, corner, texel, color);
}

void SdlCanvas::pushClip(const Vec2 (&corner)[4]) {
    float screen[4][2];
    for (int i = 0; i < 4; ++i) {
        screen[i][0] = corner[i].x;
        screen[i][1] = static_cast<float>(height_) - corner[i].y;
    }
    const Bounds b = boundsOf(screen);
    const IntRect r{clampToInt(std::floor(b.minX)), clampToInt(std::floor(b.minY)),
                    clampToInt(std::ceil(b.maxX)), clampToInt(std::ceil(b.maxY))};
    const IntRect in = r.intersect(clip());
    clips_.push_back(in.empty() ? IntRect{} : in);
}

void SdlCanvas::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

void SdlCanvas::beginNode(const Node& node, const Affine& world, float opacity) {
    if (!records_) return;
    if (open_ != SIZE_MAX) nested_ = true;
    open_ = records_->size();
    records_->push_back({&node, frame_.commandCount(), 0, world, opacity, clip()});
}

void SdlCanvas::endNode() {
    if (!records_ || open_ == SIZE_MAX) return;
    NodeDraw& r = (*records_)[open_];
    r.count = frame_.commandCount() - r.first;
    open_ = SIZE_MAX;
}

void SdlCanvas::drawAgain(Node& node, const NodeDraw& how) {
    clips_.assign(1, how.clip);
    node.draw(*this, how.world, how.opacity);
    clips_.clear();
}

}  // namespace engine::sdl
