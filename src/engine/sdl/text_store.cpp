/*
 * Renders lines of text into white images and caches them by font path, pixel size and text, on
 * top of a second cache of opened fonts. A lookup stamps its entry with the frame number; endFrame
 * evicts by that stamp, so both must count the same frames.
 */
#include <cstdio>

#include "engine/sdl/backend_impl.h"

namespace engine::sdl {
namespace {
constexpr std::uint64_t kTextMaxIdleFrames = 300;
constexpr std::size_t kTextMaxEntries = 512;
constexpr std::size_t kMaxOpenFonts = 24;
}  // namespace

TextStore::~TextStore() {
    for (auto& kv : fonts_) TTF_CloseFont(kv.second);
}

TTF_Font* TextStore::font(const std::string& path, int pixelSize) {
    const auto key = std::make_pair(path, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    // Entries keep an image and the ascent but no font pointer, so closing every font costs only
    // reopening.
    if (fonts_.size() >= kMaxOpenFonts) {  // sizes come and go with window sizes
        for (auto& kv : fonts_) TTF_CloseFont(kv.second);
        fonts_.clear();
    }
    // Read from the file as FreeType needs it: the engine already holds the
    // whole file for measuring, a second copy here would be waste.
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) return nullptr;
    fonts_[key] = f;
    return f;
}

const TextStore::Entry* TextStore::get(const std::string& fontPath, int pixelSize, std::string_view utf8,
                                       std::uint64_t frame) {
    // Without the separators, size 1 with text "23" and size 12 with text "3" would share a key.
    std::string key = fontPath;
    key += '\0';
    key += std::to_string(pixelSize);
    key += '\0';
    key.append(utf8);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUsed = frame;
        return &it->second;
    }
    TTF_Font* f = font(fontPath, pixelSize);
    if (!f) return nullptr;
    const std::string text(utf8);
    // White, so the tint given at drawing sets the colour and one entry serves them all.
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    Entry e;
    e.image = PixelImage::fromSurface(s);
    e.w = s->w;
    e.h = s->h;
    e.ascent = TTF_FontAscent(f);
    e.lastUsed = frame;
    SDL_FreeSurface(s);
    if (!e.image) return nullptr;
    return &entries_.emplace(std::move(key), std::move(e)).first->second;
}

void TextStore::endFrame(std::uint64_t frame) {
    const bool full = entries_.size() > kTextMaxEntries;
    std::erase_if(entries_, [&](auto& kv) {
        const Entry& e = kv.second;
        // An entry last used in frame 100 survives frame 400 and goes in 401.
        return e.lastUsed != frame && (full || e.lastUsed + kTextMaxIdleFrames < frame);
    });
}

}  // namespace engine::sdl
