#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/font.h"
#include "engine/geometry.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Center, Bottom };

struct LayoutLine {
    std::string text;  // UTF-8, without the break that ended it
    Rect box;          // the line in label space (origin bottom left), width = measured width
};

struct LayoutGlyph {
    char32_t cp = 0;
    Vec2 pen;  // pen position on the baseline, label space
    std::size_t line = 0;
};

struct TextLayout {
    std::vector<LayoutLine> lines;
    std::vector<LayoutGlyph> glyphs;
    Size size;  // the label's content size
};

struct TextBox {
    // Lines longer than this wrap at spaces (or between CJK characters, or
    // inside a word that alone is too long); 0 = no wrapping.
    float maxLineWidth = 0;
    // A fixed box: width > 0 fixes the content width (and wraps to it),
    // height > 0 the content height. 0 = from the text.
    Size dimensions;
    TextAlign align = TextAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
};

// Lays UTF-8 text out in lines ("\n" breaks a line). Content height is the
// number of lines times the line height (one line for empty text has width
// 0 and height 0).
TextLayout layoutText(const Font& font, std::string_view utf8, const TextBox& box);

// UTF-8 to code points; invalid bytes become U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);
std::string encodeUtf8(std::u32string_view text);

}  // namespace engine
