#include <charconv>
#include <cstdio>
#include <map>
#include <sstream>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/font.h"
#include "engine/missing_asset.h"

namespace engine {

void clearTrueTypeFontCache();

namespace {

// key=value pairs of one .fnt line; values may be quoted.
std::map<std::string, std::string, std::less<>> fieldsOf(std::string_view line) {
    std::map<std::string, std::string, std::less<>> out;
    std::size_t i = line.find(' ');
    while (i != std::string_view::npos && i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t eq = line.find('=', i);
        if (eq == std::string_view::npos) break;
        std::string key(line.substr(i, eq - i));
        std::size_t v = eq + 1;
        std::string value;
        if (v < line.size() && line[v] == '"') {
            const std::size_t close = line.find('"', v + 1);
            const std::size_t end = close == std::string_view::npos ? line.size() : close;
            value = std::string(line.substr(v + 1, end - v - 1));
            i = end + 1;
        } else {
            std::size_t end = v;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
            value = std::string(line.substr(v, end - v));
            i = end;
        }
        out[key] = value;
    }
    return out;
}

template <class Map>
float num(const Map& m, std::string_view key, float fallback = 0) {
    auto it = m.find(key);
    if (it == m.end()) return fallback;
    long v = 0;
    const char* b = it->second.data();
    auto [p, ec] = std::from_chars(b, b + it->second.size(), v);
    return ec == std::errc() ? static_cast<float>(v) : fallback;
}

std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::map<std::string, Ref<BitmapFont>>& bitmapFonts() {
    static auto* m = new std::map<std::string, Ref<BitmapFont>>;
    return *m;
}

}  // namespace

std::optional<BitmapFontData> parseBitmapFont(std::string_view text) {
    BitmapFontData data;
    bool haveCommon = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        const std::string_view tag = line.substr(0, line.find(' '));
        if (tag == "common") {
            auto f = fieldsOf(line);
            data.lineHeight = num(f, "lineHeight");
            data.base = num(f, "base");
            data.scaleW = static_cast<int>(num(f, "scaleW"));
            data.scaleH = static_cast<int>(num(f, "scaleH"));
            haveCommon = data.lineHeight > 0;
        } else if (tag == "page") {
            auto f = fieldsOf(line);
            const int id = static_cast<int>(num(f, "id", -1));
            auto file = f.find("file");
            if (id < 0 || id > 255 || file == f.end()) continue;
            if (data.pages.size() <= static_cast<std::size_t>(id)) data.pages.resize(static_cast<std::size_t>(id) + 1);
            data.pages[static_cast<std::size_t>(id)] = file->second;
        } else if (tag == "char") {
            auto f = fieldsOf(line);
            BitmapGlyph g;
            const float id = num(f, "id", -1);
            if (id < 0) continue;
            g.id = static_cast<char32_t>(id);
            g.rect = {num(f, "x"), num(f, "y"), num(f, "width"), num(f, "height")};
            g.xOffset = num(f, "xoffset");
            g.yOffset = num(f, "yoffset");
            g.xAdvance = num(f, "xadvance");
            g.page = static_cast<int>(num(f, "page"));
            if (g.rect.origin.x < 0 || g.rect.origin.y < 0 || g.rect.size.width < 0 || g.rect.size.height < 0)
                continue;
            data.glyphs[g.id] = g;
        } else if (tag == "kerning") {
            auto f = fieldsOf(line);
            const float first = num(f, "first", -1), second = num(f, "second", -1);
            if (first < 0 || second < 0) continue;
            data.kernings[(static_cast<std::uint64_t>(first) << 32) | static_cast<std::uint64_t>(second)] =
                num(f, "amount");
        }
    }
    if (!haveCommon || data.glyphs.empty()) return std::nullopt;
    return data;
}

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
        Ref<Texture> t = page.empty() ? nullptr : TextureCache::getInstance().get(dir + page);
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

Texture* BitmapFont::getPage(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < pages_.size() ? pages_[static_cast<std::size_t>(index)].get()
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

float BitmapFont::getKerning(char32_t left, char32_t right) const {
    auto it = data_.kernings.find((static_cast<std::uint64_t>(left) << 32) | static_cast<std::uint64_t>(right));
    return it == data_.kernings.end() ? 0 : it->second / getPixelsPerPoint();
}

bool BitmapFont::hasGlyph(char32_t cp) const { return getGlyph(cp) != nullptr; }

void clearFontCaches() {
    bitmapFonts().clear();
    clearTrueTypeFontCache();
}

}  // namespace engine
