/*
 * Reads a plist sprite sheet into plain frame records, independent of any texture.
 * parseSpriteSheet walks the "frames" dict and passes each entry to parseFrame, which recognises
 * the format by the keys present and brings all of them to the same fields. Every number goes
 * through numbersIn, so the range limit holds for all geometry. A bad frame costs only itself,
 * while a bad document structure fails the whole parse.
 */
#include "engine/sprite_sheet.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>
#include <string>

namespace engine {
namespace {

// Texture pixels beyond this are no sheet's; refusing them (and nan, inf)
// keeps every later float-to-int conversion of a frame in range.
constexpr float kLargestSheetValue = 1 << 20;

// Numbers in "{..}" strings: integers or reals, optional sign and spaces.
std::vector<float> numbersIn(std::string_view text, bool& ok) {
    // Braces and commas all act as plain separators, so nesting is not checked: "{{1,2},{3,4}}"
    // and "1,2,3,4" both give four numbers. Callers check the count, which also rejects empty
    // text, for which ok stays true.
    std::vector<float> out;
    ok = true;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '{' || c == '}' || c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++i;
            continue;
        }
        // The character at i is no separator, so the token has at least one character and the
        // outer loop always advances.
        std::size_t j = i;
        while (j < text.size() && text[j] != ',' && text[j] != '}' && text[j] != '{' && text[j] != ' ') ++j;
        // strtof needs a terminated string, which a string_view does not promise.
        const std::string token(text.substr(i, j - i));
        char* end = nullptr;
        const float v = std::strtof(token.c_str(), &end);
        // The negated comparison also refuses nan, for which <= is false. The check on *end
        // refuses trailing characters such as "12px".
        if (end == token.c_str() || *end != '\0' || !(std::fabs(v) <= kLargestSheetValue)) {
            ok = false;
            return out;
        }
        out.push_back(v);
        i = j;
    }
    return out;
}

// A plist dict as (key, value node) pairs.
template <class Fn>
void forEachEntry(pugi::xml_node dict, Fn&& fn) {
    // Keys and values alternate as siblings in a plist dict, so the node after a key is its value.
    // A key at the very end has none and is skipped.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        pugi::xml_node v = k.next_sibling();
        if (v) fn(std::string_view(k.child_value()), v);
    }
}

// The first of several equal keys wins. A missing key gives a null node, which tests false in the
// callers' conditions.
pugi::xml_node valueOf(pugi::xml_node dict, std::string_view key) {
    pugi::xml_node found;
    forEachEntry(dict, [&](std::string_view k, pugi::xml_node v) {
        if (!found && k == key) found = v;
    });
    return found;
}

bool boolOf(pugi::xml_node v) { return v && std::string_view(v.name()) == "true"; }

std::optional<float> numberOf(pugi::xml_node v) {
    if (!v) return std::nullopt;
    const std::string_view n = v.name();
    // Numbers written as strings are accepted too.
    if (n != "integer" && n != "real" && n != "string") return std::nullopt;
    bool ok = false;
    auto nums = numbersIn(v.child_value(), ok);
    if (!ok || nums.size() != 1) return std::nullopt;
    return nums[0];
}

// The format is chosen by the first of "frame", "textureRect" and "x" that is present; the
// metadata is not consulted.
std::optional<SheetFrame> parseFrame(std::string_view name, pugi::xml_node d) {
    SheetFrame f;
    f.name = std::string(name);
    if (pugi::xml_node r = valueOf(d, "frame")) {  // formats 1 and 2
        auto rect = parsePlistRect(r.child_value());
        if (!rect) return std::nullopt;
        f.rect = *rect;
        f.rotated = boolOf(valueOf(d, "rotated"));
        // An absent offset keeps its default, but one that is present and unreadable rejects the
        // frame, since it would be drawn in the wrong place.
        if (pugi::xml_node o = valueOf(d, "offset")) {
            auto p = parsePlistPoint(o.child_value());
            if (!p) return std::nullopt;
            f.offset = *p;
        }
        if (pugi::xml_node s = valueOf(d, "sourceSize")) {
            auto p = parsePlistPoint(s.child_value());
            if (!p) return std::nullopt;
            f.originalSize = {p->x, p->y};
        }
    } else if (pugi::xml_node r3 = valueOf(d, "textureRect")) {  // format 3
        auto rect = parsePlistRect(r3.child_value());
        if (!rect) return std::nullopt;
        f.rect = *rect;
        f.rotated = boolOf(valueOf(d, "textureRotated"));
        // When readable, spriteSize replaces the size from textureRect; otherwise that size
        // stands.
        if (pugi::xml_node sz = valueOf(d, "spriteSize")) {
            auto p = parsePlistPoint(sz.child_value());
            if (p) f.rect.size = {p->x, p->y};
        }
        if (pugi::xml_node o = valueOf(d, "spriteOffset")) {
            auto p = parsePlistPoint(o.child_value());
            if (!p) return std::nullopt;
            f.offset = *p;
        }
        if (pugi::xml_node s = valueOf(d, "spriteSourceSize")) {
            auto p = parsePlistPoint(s.child_value());
            if (!p) return std::nullopt;
            f.originalSize = {p->x, p->y};
        }
    } else if (valueOf(d, "x")) {  // format 0
        auto x = numberOf(valueOf(d, "x")), y = numberOf(valueOf(d, "y"));
        auto w = numberOf(valueOf(d, "width")), h = numberOf(valueOf(d, "height"));
        if (!x || !y || !w || !h) return std::nullopt;
        f.rect = {*x, *y, *w, *h};
        // Here a missing or unreadable offset counts as 0, and a missing original size falls back
        // to the frame's own width and height.
        f.offset = {numberOf(valueOf(d, "offsetX")).value_or(0), numberOf(valueOf(d, "offsetY")).value_or(0)};
        f.originalSize = {numberOf(valueOf(d, "originalWidth")).value_or(*w),
                          numberOf(valueOf(d, "originalHeight")).value_or(*h)};
    } else {
        return std::nullopt;
    }
    if (f.rect.size.width <= 0 || f.rect.size.height <= 0 || f.rect.origin.x < 0 || f.rect.origin.y < 0)
        return std::nullopt;
    // Without a usable original size the picture counts as untrimmed. SpriteFrame can then rely on
    // a positive size.
    if (f.originalSize.width <= 0 || f.originalSize.height <= 0) f.originalSize = f.rect.size;
    return f;
}

}  // namespace

// "{{2,3},{40,50}}" becomes x 2, y 3, width 40, height 50.
std::optional<Rect> parsePlistRect(std::string_view text) {
    bool ok = false;
    auto n = numbersIn(text, ok);
    if (!ok || n.size() != 4) return std::nullopt;
    return Rect(n[0], n[1], n[2], n[3]);
}

std::optional<Vec2> parsePlistPoint(std::string_view text) {
    bool ok = false;
    auto n = numbersIn(text, ok);
    if (!ok || n.size() != 2) return std::nullopt;
    return Vec2(n[0], n[1]);
}

std::optional<SpriteSheet> parseSpriteSheet(std::string_view xml) {
    pugi::xml_document doc;
    // pugixml copies the buffer here, and the nodes live only as long as doc. Everything returned
    // is therefore copied into strings.
    if (!doc.load_buffer(xml.data(), xml.size())) return std::nullopt;
    pugi::xml_node root = doc.child("plist").child("dict");
    if (!root) return std::nullopt;
    pugi::xml_node frames = valueOf(root, "frames");
    if (!frames || std::string_view(frames.name()) != "dict") return std::nullopt;
    SpriteSheet sheet;
    forEachEntry(frames, [&](std::string_view name, pugi::xml_node v) {
        if (std::string_view(v.name()) != "dict") return;
        if (auto f = parseFrame(name, v)) sheet.frames.push_back(std::move(*f));
    });
    // Metadata is optional. Without a texture name in it, addSheet depends on the name its caller
    // passes.
    if (pugi::xml_node meta = valueOf(root, "metadata")) {
        pugi::xml_node tex = valueOf(meta, "textureFileName");
        if (!tex) tex = valueOf(meta, "realTextureFileName");
        if (tex) sheet.textureFileName = tex.child_value();
    }
    return sheet;
}

}  // namespace engine
