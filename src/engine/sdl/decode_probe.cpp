#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/sdl/backend_impl.h"

namespace engine::sdl {
namespace {

// A picture the game shows larger than its asset is made for on this screen
// (a button background stretched to its caption) is drawn enlarged from the
// asset's own size: one such draw would otherwise decode its whole sheet
// larger, and decode it again each time such a window opens or closes.
constexpr float kMostEnlargement = 1.0f;

struct DrawScale {
    float scale = 0;  // screen pixels per texture pixel; 0: nothing to show
    bool turnedClockwise = false;
};

// The less stretched of the picture's two edges sets the detail a draw needs:
// a bar stretched along one axis shows no more detail along it.
DrawScale drawScaleOf(const TexturedQuad& q) {
    // Screen with y down, as the texture's.
    const float sux = q.corner[1].x - q.corner[0].x, suy = q.corner[0].y - q.corner[1].y;
    const float svx = q.corner[3].x - q.corner[0].x, svy = q.corner[0].y - q.corner[3].y;
    const float tux = q.texel[1].x - q.texel[0].x, tuy = q.texel[1].y - q.texel[0].y;
    const float tvx = q.texel[3].x - q.texel[0].x, tvy = q.texel[3].y - q.texel[0].y;
    const float tu = std::hypot(tux, tuy), tv = std::hypot(tvx, tvy);
    const float det = tux * tvy - tvx * tuy;
    if (tu <= 0 || tv <= 0 || std::fabs(det) < 1e-6f) return {};
    DrawScale out;
    out.scale = q.detail > 0 ? q.detail : std::min(std::hypot(sux, suy) / tu, std::hypot(svx, svy) / tv);
    if (!(out.scale > 0) || !std::isfinite(out.scale)) return {};
    // Texel deltas to screen deltas, M = S * T^-1 (as the draw works it out).
    const float m00 = (sux * tvy - svx * tuy) / det, m01 = (svx * tux - sux * tvx) / det;
    const float m10 = (suy * tvy - svy * tuy) / det, m11 = (svy * tux - suy * tvx) / det;
    out.turnedClockwise =
        std::fabs(m00) + std::fabs(m11) < std::fabs(m01) + std::fabs(m10) && m10 > 0 && m01 < 0;
    return out;
}

}  // namespace

IntRect DecodeProbe::shownTexels(const TexturedQuad& q) const {
    // The quad is a parallelogram: screen = c0 + s * (c1 - c0) + t * (c3 - c0)
    // (screen y down), and its texels follow s and t the same way.
    const auto H = static_cast<float>(height_);
    const float c0x = q.corner[0].x, c0y = H - q.corner[0].y;
    const float ax = q.corner[1].x - q.corner[0].x, ay = q.corner[0].y - q.corner[1].y;
    const float bx = q.corner[3].x - q.corner[0].x, by = q.corner[0].y - q.corner[3].y;
    const float det = ax * by - bx * ay;
    if (std::fabs(det) < 1e-6f) return {};
    float minX = c0x, maxX = c0x, minY = c0y, maxY = c0y;
    for (const Vec2& c : q.corner) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, H - c.y), maxY = std::max(maxY, H - c.y);
    }
    minX = std::max(minX, 0.0f), minY = std::max(minY, 0.0f);
    maxX = std::min(maxX, static_cast<float>(width_)), maxY = std::min(maxY, H);
    if (!(minX < maxX && minY < maxY)) return {};
    float tx0 = 1e30f, ty0 = 1e30f, tx1 = -1e30f, ty1 = -1e30f;
    const float corners[4][2] = {{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}};
    for (const auto& p : corners) {
        const float dx = p[0] - c0x, dy = p[1] - c0y;
        const float s = (dx * by - bx * dy) / det, t = (ax * dy - dx * ay) / det;
        const float x = q.texel[0].x + s * (q.texel[1].x - q.texel[0].x) + t * (q.texel[3].x - q.texel[0].x);
        const float y = q.texel[0].y + s * (q.texel[1].y - q.texel[0].y) + t * (q.texel[3].y - q.texel[0].y);
        tx0 = std::min(tx0, x), tx1 = std::max(tx1, x), ty0 = std::min(ty0, y), ty1 = std::max(ty1, y);
    }
    // No further than the quad's own texels.
    float qx0 = q.texel[0].x, qx1 = qx0, qy0 = q.texel[0].y, qy1 = qy0;
    for (const Vec2& t : q.texel) {
        qx0 = std::min(qx0, t.x), qx1 = std::max(qx1, t.x), qy0 = std::min(qy0, t.y),
        qy1 = std::max(qy1, t.y);
    }
    const IntRect shown{
        static_cast<int>(std::floor(std::max(tx0, qx0))), static_cast<int>(std::floor(std::max(ty0, qy0))),
        static_cast<int>(std::ceil(std::min(tx1, qx1))), static_cast<int>(std::ceil(std::min(ty1, qy1)))};
    return shown.empty() ? IntRect{} : shown;
}

void DecodeProbe::drawTexture(const Texture& texture, const TexturedQuad& quad, Color4B tint) {
    // The same test as the draw: a texture is decoded when it is drawn, even off screen.
    if (tint.a == 0) return;
    const DrawScale d = drawScaleOf(quad);
    if (d.scale <= 0) return;
    const IntRect shown = shownTexels(quad);
    auto it = std::find_if(seen_.begin(), seen_.end(), [&](const Seen& s) { return s.texture == &texture; });
    if (it == seen_.end()) {
        seen_.push_back({&texture, d.scale, !d.turnedClockwise, shown});
        return;
    }
    it->scale = std::max(it->scale, d.scale);
    it->upright |= !d.turnedClockwise;
    it->texels = it->texels.united(shown);
}

DecodeProbe::DecodeProbe(int width, int height)
    : width_(width),
      height_(height),
      largestScale_(kMostEnlargement / Director::getInstance().getPixelsPerPoint()) {}

std::vector<DecodeWish> DecodeProbe::wishes() const {
    std::vector<DecodeWish> out;
    out.reserve(seen_.size());
    for (const Seen& s : seen_) {
        DecodeForm form;
        form.scale = std::min({1.0f, s.scale, largestScale_});
        form.turned = !s.upright;
        out.push_back({s.texture, form, s.texels});
    }
    return out;
}

}  // namespace engine::sdl
