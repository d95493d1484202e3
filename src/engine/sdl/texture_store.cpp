#include <SDL_image.h>

#include <cstdio>

#include "engine/sdl/backend_impl.h"

namespace engine::sdl {
namespace {

// Scaled copies kept beyond the current frame stay under this many bytes.
constexpr std::size_t kScaledBudgetBytes = 24u << 20;
// A scaled copy unused for this many frames is freed even under the budget.
constexpr std::uint64_t kScaledMaxIdleFrames = 600;

bool allOpaque(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    if (s->format->BytesPerPixel != 4) return false;  // not worth a scan: blend
    SDL_LockSurface(s);
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] & s->format->Amask) != s->format->Amask) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(s);
    return opaque;
}

SDL_Surface* decode(const Texture& t) {
    SDL_Surface* raw = nullptr;
    if (const auto* px = t.getPixels()) {
        raw = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(px->data()), t.getPixelWidth(),
                                                 t.getPixelHeight(), 32, t.getPixelWidth() * 4,
                                                 SDL_PIXELFORMAT_RGBA32);
    } else {
        raw = IMG_Load(t.getPath().c_str());
    }
    // Converted once, by the renderer, when the texture is made.
    return raw;
}

}  // namespace

TextureHandle::~TextureHandle() {
    if (store) store->forget(this);
}

TextureStore::~TextureStore() {
    for (TextureHandle* h : handles_) {
        for (auto& s : h->scaled) SDL_DestroyTexture(s.texture);
        h->scaled.clear();
        SDL_DestroyTexture(h->texture);
        h->texture = nullptr;
        h->store = nullptr;  // the engine texture may outlive the renderer
    }
}

void TextureStore::forget(TextureHandle* h) {
    for (auto& s : h->scaled) freeScaled(s);
    h->scaled.clear();
    SDL_DestroyTexture(h->texture);
    h->texture = nullptr;
    handles_.erase(h);
}

void TextureStore::freeScaled(TextureHandle::Scaled& s) {
    if (!s.texture) return;
    SDL_DestroyTexture(s.texture);
    s.texture = nullptr;
    scaledBytes_ -= static_cast<std::size_t>(s.w) * static_cast<std::size_t>(s.h) * 4;
}

TextureHandle* TextureStore::handleFor(const Texture& t) {
    if (auto* h = dynamic_cast<TextureHandle*>(t.backendData.get()); h && h->store == this) return h;
    SDL_Surface* s = decode(t);
    if (!s) {
        if (reported_.insert(t.getPath()).second)
            std::fprintf(stderr, "engine: cannot decode image \"%s\": %s\n", t.getPath().c_str(), SDL_GetError());
        return nullptr;
    }
    auto h = std::make_unique<TextureHandle>();
    h->opaque = allOpaque(s);
    h->texture = SDL_CreateTextureFromSurface(renderer_, s);
    h->width = s->w;
    h->height = s->h;
    SDL_FreeSurface(s);
    if (!h->texture) return nullptr;
    SDL_SetTextureBlendMode(h->texture, SDL_BLENDMODE_BLEND);
    h->store = this;
    TextureHandle* raw = h.get();
    handles_.insert(raw);
    t.backendData = std::move(h);
    return raw;
}

SDL_Texture* TextureStore::transformedCopy(TextureHandle& h, const SDL_Rect& src, int w, int hgt, int orientation,
                                           std::uint64_t frame) {
    for (auto& s : h.scaled) {
        if (s.texture && s.w == w && s.h == hgt && s.orientation == orientation && SDL_RectEquals(&s.src, &src)) {
            s.lastUsed = frame;
            return s.texture;
        }
    }
    if (w <= 0 || hgt <= 0 || static_cast<long long>(w) * hgt > (16LL << 20)) return nullptr;
    const bool turn = orientation & kTurn;
    // Size before the quarter turn.
    const int uw = turn ? hgt : w, uh = turn ? w : hgt;
    SDL_Texture* prevTarget = SDL_GetRenderTarget(renderer_);
    auto target = [&](int tw, int th) {
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
        if (!t) return t;
        SDL_SetRenderTarget(renderer_, t);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        return t;
    };
    auto prepare = [](SDL_Texture* t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    };
    // Shrink by halves first: one bilinear step from far larger would skip pixels.
    SDL_Texture* current = h.texture;
    SDL_Rect rect = src;
    std::vector<SDL_Texture*> temporaries;
    while (rect.w > 2 * uw || rect.h > 2 * uh) {
        const int nw = std::max(uw, (rect.w + 1) / 2), nh = std::max(uh, (rect.h + 1) / 2);
        SDL_Texture* next = target(nw, nh);
        if (!next) break;
        prepare(current);
        SDL_RenderCopy(renderer_, current, &rect, nullptr);
        if (current != h.texture) temporaries.push_back(current);
        current = next;
        rect = {0, 0, nw, nh};
    }
    SDL_Texture* out = target(w, hgt);
    if (out) {
        prepare(current);
        int flip = SDL_FLIP_NONE;
        if (orientation & kFlipH) flip |= SDL_FLIP_HORIZONTAL;
        if (orientation & kFlipV) flip |= SDL_FLIP_VERTICAL;
        // Scaled and mirrored unturned, then turned a quarter about the centre into w x h.
        const SDL_FRect dst{(static_cast<float>(w) - static_cast<float>(uw)) * 0.5f,
                            (static_cast<float>(hgt) - static_cast<float>(uh)) * 0.5f, static_cast<float>(uw),
                            static_cast<float>(uh)};
        SDL_RenderCopyExF(renderer_, current, &rect, &dst, turn ? 90.0 : 0.0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
    SDL_SetRenderTarget(renderer_, prevTarget);
    SDL_SetTextureBlendMode(h.texture, SDL_BLENDMODE_BLEND);
    if (current != h.texture) temporaries.push_back(current);
    for (SDL_Texture* t : temporaries) SDL_DestroyTexture(t);
    if (!out) return nullptr;
    SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
    h.scaled.push_back({src, w, hgt, orientation, out, frame});
    scaledBytes_ += static_cast<std::size_t>(w) * static_cast<std::size_t>(hgt) * 4;
    return out;
}

void TextureStore::endFrame(std::uint64_t frame) {
    const bool over = scaledBytes_ > kScaledBudgetBytes;
    for (TextureHandle* h : handles_) {
        for (auto& s : h->scaled)
            if (s.lastUsed != frame && (over || s.lastUsed + kScaledMaxIdleFrames < frame)) freeScaled(s);
        std::erase_if(h->scaled, [](const TextureHandle::Scaled& s) { return !s.texture; });
    }
}

}  // namespace engine::sdl
