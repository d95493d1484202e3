/*
 * Loads bitmap fonts, keeps them in a process-wide map keyed by file path, and answers glyph and
 * metric queries. A font enters the map only after its file parsed and each page texture was
 * obtained, so a failed load is tried again on the next request. Metrics stay in pixels and are
 * divided by the director's current pixels per point on each query.
 */
#include <cstdio>
#include <map>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/font.h"
#include "engine/missing_asset.h"

namespace engine {

void clearTrueTypeFontCache();

namespace {

// Keeps the trailing slash so a page name can be appended directly: "fonts/a.fnt" gives "fonts/",
// and a bare "a.fnt" gives an empty string.
std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Allocated once and not deleted, so no destructor releases the fonts during static teardown at
// exit.
std::map<std::string, Ref<BitmapFont>>& bitmapFonts() {
    static auto* m = new std::map<std::string, Ref<BitmapFont>>;
    return *m;
}

}  // namespace

Ref<BitmapFont> BitmapFont::get(const std::string& fntFile) {
    auto it = bitmapFonts().find(fntFile);
    if (it != bitmapFonts().end()) return it->second;
    auto text = Files::readText(fntFile);
    auto data = text ? parseBitmapFont(*text) : std::nullopt;
    if (!data) {
        reportMissing("bitmap font", fntFile);
        return nullptr;
    }
    Ref<BitmapFont> font(new BitmapFont);
    const std::string dir = directoryOf(fntFile);
    for (const std::string& page : data->pages) {
        // A font is loaded for a label about to be shown: its page decodes
        // meanwhile instead of holding up the first frame that draws it.
        Ref<Texture> t = page.empty() ? nullptr : TextureCache::getInstance().prefetch(dir + page);
        // The parser leaves an empty name for a page id the file skipped; such a gap fails the
        // whole font.
        if (!t) {
            reportMissing("bitmap font page", dir + page);
            return nullptr;
        }
        font->pages_.push_back(t);
    }
    font->data_ = std::move(*data);
    bitmapFonts()[fntFile] = font;
    return font;
}

// A glyph's page number comes from the file and may name a page that was not declared, hence the
// null result.
Texture* BitmapFont::getPage(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < pages_.size()
               ? pages_[static_cast<std::size_t>(index)].get()
               : nullptr;
}

const BitmapGlyph* BitmapFont::getGlyph(char32_t cp) const {
    auto it = data_.glyphs.find(cp);
    return it == data_.glyphs.end() ? nullptr : &it->second;
}

float BitmapFont::getPixelsPerPoint() const { return Director::getInstance().getPixelsPerPoint(); }

float BitmapFont::getLineHeight() const { return data_.lineHeight / getPixelsPerPoint(); }

float BitmapFont::getAscent() const { return data_.base / getPixelsPerPoint(); }

float BitmapFont::getAdvance(char32_t cp) const {
    const BitmapGlyph* g = getGlyph(cp);
    return g ? g->xAdvance / getPixelsPerPoint() : 0;
}

// The key must be packed just as parseBitmapFont packs it: left code point in the high 32 bits,
// right in the low. Swapping them looks up a different pair.
float BitmapFont::getKerning(char32_t left, char32_t right) const {
    auto it =
        data_.kernings.find((static_cast<std::uint64_t>(left) << 32) | static_cast<std::uint64_t>(right));
    return it == data_.kernings.end() ? 0 : it->second / getPixelsPerPoint();
}

bool BitmapFont::hasGlyph(char32_t cp) const { return getGlyph(cp) != nullptr; }

void clearFontCaches() {
    bitmapFonts().clear();
    clearTrueTypeFontCache();
}

}  // namespace engine
