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
    out.turnedClockwise = std::fabs(m00) + std::fabs(m11) < std::fabs(m01) + std::fabs(m10) && m10 > 0 && m01 < 0;
    return out;
}

}  // namespace

void DecodeProbe::drawTexture(const Texture& texture, const TexturedQuad& quad, Color4B tint) {
    // The same test as the draw: a texture is decoded when it is drawn, even off screen.
    if (tint.a == 0) return;
    const DrawScale d = drawScaleOf(quad);
    if (d.scale <= 0) return;
    auto it = std::find_if(seen_.begin(), seen_.end(), [&](const Seen& s) { return s.texture == &texture; });
    if (it == seen_.end()) {
        seen_.push_back({&texture, d.scale, !d.turnedClockwise});
        return;
    }
    it->scale = std::max(it->scale, d.scale);
    it->upright |= !d.turnedClockwise;
}

DecodeProbe::DecodeProbe() : largestScale_(kMostEnlargement / Director::getInstance().getPixelsPerPoint()) {}

std::vector<DecodeWish> DecodeProbe::wishes() const {
    std::vector<DecodeWish> out;
    out.reserve(seen_.size());
    for (const Seen& s : seen_) {
        DecodeForm form;
        form.scale = std::min({1.0f, s.scale, largestScale_});
        form.turned = !s.upright;
        out.push_back({s.texture, form});
    }
    return out;
}

}  // namespace engine::sdl
