#include <algorithm>
#include <cstdio>

#include "engine/sdl/backend_impl.h"

namespace engine::sdl {
namespace {
// Lines not drawn in the last frame are kept up to this many bytes, so a
// window opened again soon after (or a label that blinks) is not rendered
// again; what a closed window drew beyond it is let go at once.
constexpr std::size_t kUndrawnTextBudgetBytes = 256u << 10;
constexpr std::uint64_t kTextMaxIdleFrames = 300;
}  // namespace

TextStore::~TextStore() {
    entries_.clear();
    for (auto& kv : fonts_) TTF_CloseFont(kv.second.font);
}

TTF_Font* TextStore::font(const std::string& path, int pixelSize) {
    auto it = fonts_.find(path);
    if (it == fonts_.end()) {
        // One face per file: every open face carries its own shaping tables
        // (hundreds of kilobytes), while a size change only drops the glyph
        // cache. Lines are cached, so sizes change only on a miss.
        TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
        if (!f) return nullptr;
        it = fonts_.emplace(path, OpenFont{f, pixelSize}).first;
    } else if (it->second.pixelSize != pixelSize) {
        if (TTF_SetFontSize(it->second.font, pixelSize) != 0) return nullptr;
        it->second.pixelSize = pixelSize;
    }
    return it->second.font;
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
    // Undrawn lines, the most recently drawn first; those past the budget go.
    std::vector<std::pair<std::uint64_t, const std::string*>> undrawn;
    std::size_t undrawnBytes = 0;
    for (const auto& [key, e] : entries_) {
        if (e.lastUsed == frame) continue;
        undrawn.emplace_back(e.lastUsed, &key);
        undrawnBytes += e.image->bytes();
    }
    if (undrawn.empty()) return;
    std::sort(undrawn.begin(), undrawn.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::size_t kept = 0;
    std::vector<std::string> gone;
    for (const auto& [lastUsed, key] : undrawn) {
        const std::size_t b = entries_.at(*key).image->bytes();
        if (undrawnBytes > kUndrawnTextBudgetBytes && kept + b > kUndrawnTextBudgetBytes)
            gone.push_back(*key);
        else if (lastUsed + kTextMaxIdleFrames < frame)
            gone.push_back(*key);
        else
            kept += b;
    }
    for (const std::string& key : gone) entries_.erase(key);
}

void TextStore::letGoOfUndrawn(std::uint64_t lastFrame) {
    std::erase_if(entries_, [&](const auto& entry) { return entry.second.lastUsed != lastFrame; });
}

}  // namespace engine::sdl
