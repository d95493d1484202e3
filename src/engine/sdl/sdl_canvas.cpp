#include <algorithm>
#include <cmath>

#include "engine/font.h"
#include "engine/sdl/backend_impl.h"

namespace engine::sdl {
namespace {

constexpr float kAlignEpsilon = 0.01f;

bool near(float a, float b) { return std::fabs(a - b) < kAlignEpsilon; }

// Corners bl, br, tr, tl forming an upright rectangle, turned by quarters or not.
bool axisAligned(const Vec2 (&c)[4]) {
    return (near(c[0].y, c[1].y) && near(c[3].y, c[2].y) && near(c[0].x, c[3].x) && near(c[1].x, c[2].x)) ||
           (near(c[0].x, c[1].x) && near(c[3].x, c[2].x) && near(c[0].y, c[3].y) && near(c[1].y, c[2].y));
}

SDL_FRect boundsOf(const SDL_FPoint (&p)[4]) {
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const SDL_FPoint& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* r, TextureStore& textures, TextStore& texts, int width, int height,
                     std::uint64_t frame)
    : renderer_(r), textures_(textures), texts_(texts), width_(width), height_(height), frame_(frame) {}

bool SdlCanvas::visible(const SDL_FRect& b) const {
    SDL_Rect area{0, 0, width_, height_};
    if (!clips_.empty()) area = clips_.back();
    return b.x < static_cast<float>(area.x + area.w) && b.x + b.w > static_cast<float>(area.x) &&
           b.y < static_cast<float>(area.y + area.h) && b.y + b.h > static_cast<float>(area.y) && area.w > 0 &&
           area.h > 0;
}

void SdlCanvas::drawTexture(const Texture& texture, const TexturedQuad& quad, Color4B tint) {
    if (tint.a == 0) return;
    TextureHandle* h = textures_.handleFor(texture);
    if (!h) return;
    drawHandle(*h, quad.corner, quad.texel, tint);
}

void SdlCanvas::drawHandle(TextureHandle& h, const Vec2 (&corner)[4], const Vec2 (&texel)[4], Color4B tint) {
    SDL_FPoint screen[4];
    for (int i = 0; i < 4; ++i) screen[i] = toScreen(corner[i]);
    if (!visible(boundsOf(screen))) return;
    ++drawCalls_;

    if (axisAligned(corner) && axisAligned(texel)) {
        // The common case: an upright box on screen, drawn as a 1:1 blit of a
        // copy made once (scaled, mirrored or turned a quarter as needed).
        // Linear map texel deltas -> screen deltas from two edges: it is a
        // signed scale, or a signed swap of the axes for a quarter turn.
        const float tux = texel[1].x - texel[0].x, tuy = texel[1].y - texel[0].y;  // along the picture's bottom
        const float tvx = texel[3].x - texel[0].x, tvy = texel[3].y - texel[0].y;  // up the picture's left side
        const float sux = screen[1].x - screen[0].x, suy = screen[1].y - screen[0].y;
        const float svx = screen[3].x - screen[0].x, svy = screen[3].y - screen[0].y;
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
        const SDL_FRect box = boundsOf(screen);
        const int left = static_cast<int>(std::lround(box.x)), top = static_cast<int>(std::lround(box.y));
        SDL_Rect dst{left, top, static_cast<int>(std::lround(box.x + box.w)) - left,
                     static_cast<int>(std::lround(box.y + box.h)) - top};
        if (dst.w <= 0 || dst.h <= 0) return;
        const float tx0 = std::min({texel[0].x, texel[1].x, texel[3].x});
        const float tx1 = std::max({texel[0].x, texel[1].x, texel[3].x});
        const float ty0 = std::min({texel[0].y, texel[1].y, texel[3].y});
        const float ty1 = std::max({texel[0].y, texel[1].y, texel[3].y});
        SDL_Rect src{static_cast<int>(std::lround(tx0)), static_cast<int>(std::lround(ty0)), 0, 0};
        src.w = std::min(static_cast<int>(std::lround(tx1)), h.width) - src.x;
        src.h = std::min(static_cast<int>(std::lround(ty1)), h.height) - src.y;
        if (src.w <= 0 || src.h <= 0) return;
        SDL_Texture* tex = h.texture;
        SDL_Rect from = src;
        if (orientation != 0 || src.w != dst.w || src.h != dst.h) {
            tex = textures_.transformedCopy(h, src, dst.w, dst.h, orientation, frame_);
            if (!tex) return;
            from = {0, 0, dst.w, dst.h};
        }
        SDL_SetTextureBlendMode(tex, h.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(tex, tint.a);
        SDL_RenderCopy(renderer_, tex, &from, &dst);
        return;
    }

    // Rotated or skewed: two textured triangles.
    const SDL_Color color{tint.r, tint.g, tint.b, tint.a};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = screen[i];
        v[i].color = color;
        v[i].tex_coord = {texel[i].x / static_cast<float>(h.width), texel[i].y / static_cast<float>(h.height)};
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureBlendMode(h.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(h.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(h.texture, 255);
    SDL_RenderGeometry(renderer_, h.texture, v, 4, indices, 6);
}

void SdlCanvas::fillQuad(const Vec2 (&corner)[4], Color4B color) {
    if (color.a == 0) return;
    SDL_FPoint screen[4];
    for (int i = 0; i < 4; ++i) screen[i] = toScreen(corner[i]);
    const SDL_FRect box = boundsOf(screen);
    if (!visible(box)) return;
    ++drawCalls_;
    if (axisAligned(corner)) {
        SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        const SDL_Rect r{static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
                         static_cast<int>(std::lround(box.x + box.w)) - static_cast<int>(std::lround(box.x)),
                         static_cast<int>(std::lround(box.y + box.h)) - static_cast<int>(std::lround(box.y))};
        SDL_RenderFillRect(renderer_, &r);
        return;
    }
    const SDL_Color c{color.r, color.g, color.b, color.a};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {screen[i], c, {0, 0}};
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void SdlCanvas::drawTextLine(const TrueTypeFont& font, std::string_view utf8, Size lineBox, const Affine& lineToWorld,
                             Color4B color) {
    if (color.a == 0 || utf8.empty()) return;
    // Rendered at the size it appears on screen, so scaled labels stay sharp.
    const float scale = std::sqrt(std::fabs(lineToWorld.a * lineToWorld.d - lineToWorld.b * lineToWorld.c));
    const int px = std::clamp(static_cast<int>(std::lround(font.getSize() * scale)), 1, 1000);
    const TextStore::Entry* e = texts_.get(font.getFullPath(), px, utf8, frame_);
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
        SDL_FPoint tl = toScreen(corner[3]);
        const float w = std::fabs(corner[1].x - corner[0].x), hgt = std::fabs(corner[3].y - corner[0].y);
        if (std::fabs(w - static_cast<float>(e->w)) < 1.5f && std::fabs(hgt - static_cast<float>(e->h)) < 1.5f &&
            corner[1].x > corner[0].x && corner[3].y > corner[0].y) {
            SDL_FRect box{tl.x, tl.y, w, hgt};
            if (visible(box)) {
                ++drawCalls_;
                SDL_Rect dst{static_cast<int>(std::lround(tl.x)), static_cast<int>(std::lround(tl.y)), e->w, e->h};
                SDL_SetTextureColorMod(e->texture, color.r, color.g, color.b);
                SDL_SetTextureAlphaMod(e->texture, color.a);
                SDL_RenderCopy(renderer_, e->texture, nullptr, &dst);
            }
            return;
        }
    }
    // Mirrored, rotated or scaled past the rendered size: through the general path,
    // without keeping scaled copies of text.
    SDL_FPoint screen[4];
    for (int i = 0; i < 4; ++i) screen[i] = toScreen(corner[i]);
    if (visible(boundsOf(screen))) {
        ++drawCalls_;
        const SDL_Color c{color.r, color.g, color.b, color.a};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = {screen[i], c, {texel[i].x / static_cast<float>(e->w), texel[i].y / static_cast<float>(e->h)}};
        static const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_SetTextureColorMod(e->texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(e->texture, 255);
        SDL_RenderGeometry(renderer_, e->texture, v, 4, indices, 6);
    }
}

void SdlCanvas::pushClip(const Vec2 (&corner)[4]) {
    SDL_FPoint screen[4];
    for (int i = 0; i < 4; ++i) screen[i] = toScreen(corner[i]);
    const SDL_FRect b = boundsOf(screen);
    SDL_Rect r{static_cast<int>(std::floor(b.x)), static_cast<int>(std::floor(b.y)), 0, 0};
    r.w = static_cast<int>(std::ceil(b.x + b.w)) - r.x;
    r.h = static_cast<int>(std::ceil(b.y + b.h)) - r.y;
    SDL_Rect area{0, 0, width_, height_};
    if (!clips_.empty()) area = clips_.back();
    SDL_Rect clipped{};
    if (!SDL_IntersectRect(&r, &area, &clipped)) clipped = {0, 0, 0, 0};
    clips_.push_back(clipped);
    // An empty SDL clip rect means "no clip": draw nothing through a 0-size one instead.
    if (clipped.w > 0 && clipped.h > 0) SDL_RenderSetClipRect(renderer_, &clipped);
}

void SdlCanvas::popClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    if (clips_.empty()) SDL_RenderSetClipRect(renderer_, nullptr);
    else if (clips_.back().w > 0 && clips_.back().h > 0) SDL_RenderSetClipRect(renderer_, &clips_.back());
}

}  // namespace engine::sdl
