// The text .fnt format: one tag per line (info, common, page, chars, char,
// kernings, kerning) followed by key=value fields, values optionally quoted.
#include <charconv>
#include <map>
#include <optional>
#include <string>

#include "engine/font.h"

namespace engine {
namespace {

// Pixel sizes and offsets beyond this are no font's; refusing them keeps
// every later float-to-int conversion of a glyph in range.
constexpr long kLargestPixelValue = 1 << 16;
constexpr long kLargestCodePoint = 0x10FFFF;
// A page id sets the size of the page list, so this limit holds the list to 256 entries whatever
// the file says.
constexpr long kLastPage = 255;

using Fields = std::map<std::string, std::string, std::less<>>;

// Splits what follows the tag into key and value: "char id=65 x=10" gives id "65" and x "10". A
// line without a space has no fields, and when a key occurs twice the later value wins.
Fields fieldsOf(std::string_view line) {
    Fields out;
    std::size_t i = line.find(' ');
    while (i != std::string_view::npos && i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t eq = line.find('=', i);
        // Also ends the loop on trailing blanks, where no further field follows.
        if (eq == std::string_view::npos) break;
        std::string key(line.substr(i, eq - i));
        std::size_t v = eq + 1;
        std::string value;
        if (v < line.size() && line[v] == '"') {
            const std::size_t close = line.find('"', v + 1);
            // Without a closing quote the value runs to the end of the line. The index then lands
            // one past the size, which the loop condition checks before the line is read again.
            const std::size_t end = close == std::string_view::npos ? line.size() : close;
            value = std::string(line.substr(v + 1, end - v - 1));
            i = end + 1;
        } else {
            // Stopping at a carriage return keeps it out of the last value when the file has
            // Windows line endings.
            std::size_t end = v;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
            value = std::string(line.substr(v, end - v));
            i = end;
        }
        out[key] = value;
    }
    return out;
}

// A whole number in [low, high]; nothing when the field is absent, not a
// number or out of that range.
std::optional<long> whole(const Fields& f, std::string_view key, long low, long high) {
    auto it = f.find(key);
    if (it == f.end()) return std::nullopt;
    long v = 0;
    const char* b = it->second.data();
    auto [p, ec] = std::from_chars(b, b + it->second.size(), v);
    // A number too large for a long sets the error code too, so it is refused like text that is no
    // number.
    if (ec != std::errc() || v < low || v > high) return std::nullopt;
    return v;
}

// The range is symmetric because offsets and kerning amounts may be negative.
std::optional<float> pixels(const Fields& f, std::string_view key) {
    auto v = whole(f, key, -kLargestPixelValue, kLargestPixelValue);
    return v ? std::optional<float>(static_cast<float>(*v)) : std::nullopt;
}

float pixelsOr0(const Fields& f, std::string_view key) { return pixels(f, key).value_or(0); }

}  // namespace

// Reads the text line by line and acts on the tag, skipping tags it does not use. Lines may come
// in any order, since nothing is checked across them until the end. The result is empty unless the
// last common line has a positive line height and at least one glyph was accepted.
std::optional<BitmapFontData> parseBitmapFont(std::string_view text) {
    BitmapFontData data;
    bool haveCommon = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        // The last line may lack a newline; it then ends at the end of the text, and the next
        // position lies beyond it, which ends the loop.
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        const std::string_view tag = line.substr(0, line.find(' '));
        if (tag == "common") {
            auto f = fieldsOf(line);
            data.lineHeight = pixelsOr0(f, "lineHeight");
            data.base = pixelsOr0(f, "base");
            data.scaleW = static_cast<int>(whole(f, "scaleW", 0, kLargestPixelValue).value_or(0));
            data.scaleH = static_cast<int>(whole(f, "scaleH", 0, kLargestPixelValue).value_or(0));
            haveCommon = data.lineHeight > 0;
        } else if (tag == "page") {
            auto f = fieldsOf(line);
            auto id = whole(f, "id", 0, kLastPage);
            auto file = f.find("file");
            if (!id || file == f.end()) continue;
            const auto index = static_cast<std::size_t>(*id);
            // Pages may arrive in any order. If id 2 comes first, the list grows to three entries,
            // and 0 and 1 stay empty until their own lines fill them.
            if (data.pages.size() <= index) data.pages.resize(index + 1);
            data.pages[index] = file->second;
        } else if (tag == "char") {
            auto f = fieldsOf(line);
            auto id = whole(f, "id", 0, kLargestCodePoint);
            // An absent field and an unreadable one both give nothing here. The count checks below
            // tell them apart: absent counts as 0, while present but unreadable drops the glyph.
            auto x = whole(f, "x", 0, kLargestPixelValue), y = whole(f, "y", 0, kLargestPixelValue);
            auto w = whole(f, "width", 0, kLargestPixelValue), h = whole(f, "height", 0, kLargestPixelValue);
            auto page = f.count("page") ? whole(f, "page", 0, kLastPage) : std::optional<long>(0);
            // A glyph with unreadable geometry is left out; the text shows without it.
            if (!id || (f.count("x") && !x) || (f.count("y") && !y) || (f.count("width") && !w) ||
                (f.count("height") && !h) || !page)
                continue;
            BitmapGlyph g;
            g.id = static_cast<char32_t>(*id);
            g.rect = {static_cast<float>(x.value_or(0)), static_cast<float>(y.value_or(0)),
                      static_cast<float>(w.value_or(0)), static_cast<float>(h.value_or(0))};
            // Offsets and advance are more lenient than the rectangle: an unreadable value becomes
            // 0 and the glyph stays.
            g.xOffset = pixelsOr0(f, "xoffset");
            g.yOffset = pixelsOr0(f, "yoffset");
            g.xAdvance = pixelsOr0(f, "xadvance");
            g.page = static_cast<int>(*page);
            // A repeated id replaces the earlier glyph.
            data.glyphs[g.id] = g;
        } else if (tag == "kerning") {
            auto f = fieldsOf(line);
            auto first = whole(f, "first", 0, kLargestCodePoint),
                 second = whole(f, "second", 0, kLargestCodePoint);
            if (!first || !second) continue;
            // Packs the pair into one key, first in the high half and second in the low, as
            // getKerning looks it up. For first=65 and second=86 the key is 65 * 2^32 + 86. The
            // code point limit keeps each half within its 32 bits.
            data.kernings[(static_cast<std::uint64_t>(*first) << 32) | static_cast<std::uint64_t>(*second)] =
                pixelsOr0(f, "amount");
        }
    }
    if (!haveCommon || data.glyphs.empty()) return std::nullopt;
    return data;
}

}  // namespace engine
