/*
 * Turns UTF-8 text into positioned lines and glyphs for a font. layoutText decodes the text,
 * splits it at newlines and has breakParagraph cut each paragraph into index ranges that fit the
 * wrap width. It then measures the ranges, fixes the box size and places the lines from the top
 * down, with y pointing up. Ranges index the decoded text, so nothing is copied until a line is
 * encoded back to UTF-8.
 */
#include "engine/text_layout.h"

#include <algorithm>

namespace engine {
namespace {

// The no-break space U+00A0 is not listed, so it neither allows a break nor gets trimmed.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// Scripts written without spaces: a line may break between any two of their characters.
bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Japanese line-breaking rules: these never start a line (closing brackets,
// stops, small kana, the long-vowel mark, iteration marks)...
bool mayNotStartLine(char32_t c) {
    static constexpr std::u32string_view kClosers =
        U")]}>,.!?:;%\u00BB\u2019\u201D\u3001\u3002\u3009\u300B\u300D\u300F\u3011\u3015\u3017\u3019\u301F"
        U"\u3005\u303B\u309D\u309E\u30FC\u30FD\u30FE\u30FB\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085"
        U"\u3087\u308E\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6\u2026\u2025"
        U"\uFF09\uFF3D\uFF5D\uFF0C\uFF0E\uFF01\uFF1F\uFF1A\uFF1B\uFF05\uFF60\uFF63\uFF64\uFF61";
    return kClosers.find(c) != std::u32string_view::npos;
}

// ...and these never end one (opening brackets).
bool mayNotEndLine(char32_t c) {
    static constexpr std::u32string_view kOpeners =
        U"([{<"
        U"\u00AB\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301D\uFF08\uFF3B\uFF5B\uFF5F"
        U"\uFF62";
    return kOpeners.find(c) != std::u32string_view::npos;
}

// Whether a line may end before index at of t (the next line starting there).
bool mayBreakBefore(const std::u32string& t, std::size_t at, std::size_t end) {
    // The end test comes first so that t[at] is not read past the paragraph. at must be at least 1
    // because t[at - 1] is read.
    return at >= end || (!mayNotStartLine(t[at]) && !mayNotEndLine(t[at - 1]));
}

struct Range {
    std::size_t begin, end;
};

// Kerning counts only between characters of the same range. The glyph loop in layoutText adds up
// the same terms, so both agree on where a line ends.
float measure(const Font& font, const std::u32string& t, Range r) {
    float w = 0;
    for (std::size_t i = r.begin; i < r.end; ++i) {
        if (i > r.begin) w += font.getKerning(t[i - 1], t[i]);
        w += font.getAdvance(t[i]);
    }
    return w;
}

// Splits one paragraph [begin, end) into lines no wider than wrap (0 = no limit).
void breakParagraph(const Font& font, const std::u32string& t, Range para, float wrap,
                    std::vector<Range>& out) {
    // An empty paragraph still takes a line: "a\n\nb" gives three.
    if (para.begin == para.end) {
        out.push_back(para);
        return;
    }
    std::size_t s = para.begin;
    while (s < para.end) {
        std::size_t e = s;
        float w = 0;
        std::size_t breakAt = 0;  // 0 = none; else the index a new line may start at
        while (e < para.end) {
            // A line's first character has no kerning, and the test below lets it through even
            // when it is wider than wrap. Each line thus takes at least one character and the
            // outer loop ends. The small tolerance there absorbs float rounding when the text fits
            // exactly.
            const float adv = font.getAdvance(t[e]) + (e > s ? font.getKerning(t[e - 1], t[e]) : 0);
            // Spaces may hang past the edge; they are trimmed at the break.
            if (wrap > 0 && e > s && !isSpace(t[e]) && w + adv > wrap + 1e-3f) break;
            w += adv;
            const bool spaced = isSpace(t[e]);
            // A line may break after a space, or on either side of a CJK character if the bracket
            // and punctuation rules agree. Spaces bypass those rules.
            if ((spaced || isCjk(t[e]) || (e + 1 < para.end && isCjk(t[e + 1]))) &&
                (spaced || mayBreakBefore(t, e + 1, para.end)))
                breakAt = e + 1;
            ++e;
        }
        std::size_t lineEnd = e, next = e;
        // Example with advances of 10 and wrap 40: in "ab cd" the d would reach 50, so e = 4 while
        // breakAt = 3. The line becomes "ab" once its space is trimmed, and the next starts at
        // "cd". If the scan reached the paragraph's end, neither branch applies and the rest is
        // one line.
        if (e < para.end && breakAt > s) {
            lineEnd = next = breakAt;
        } else if (e < para.end) {
            // A forced break inside a run with no allowed break still keeps a
            // closing mark off the next line's start, if the line has room to give.
            while (next > s + 1 && !mayBreakBefore(t, next, para.end)) --next;
            // Backing up found no better place, so the cut returns to where the text overflowed:
            // "a))))" with room for three splits after "a))". With room for four, "word," does
            // find one and splits into "wor" and "d,".
            if (next == s + 1 && !mayBreakBefore(t, next, para.end)) next = e;
            lineEnd = next;
        }
        const bool wrapped = next < para.end;
        // Only wrapped lines lose their trailing spaces; at a paragraph's end they stay and count
        // towards the width. A wrapped line of nothing but spaces becomes empty yet keeps its row.
        if (wrapped)
            while (lineEnd > s && isSpace(t[lineEnd - 1])) --lineEnd;
        out.push_back({s, lineEnd});
        s = next;
        if (wrapped)
            while (s < para.end && isSpace(t[s])) ++s;
    }
}

}  // namespace

// The lead byte gives the length and the top bits, and each following byte adds six more: E3 81 82
// gives 3, then 0xC1, then 0x3042.
std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int len = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            len = 4;
        }
        // A stray continuation byte leaves len at 0, and a sequence cut off by the end of the text
        // fails the length test before its bytes are read.
        bool ok = len > 0 && i + static_cast<std::size_t>(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are invalid too.
        if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
                   (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF))
            ok = false;
        // Only one byte is skipped, so decoding picks up again at the next valid lead byte. The
        // overlong C0 AF therefore yields two replacement characters.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

// Does not validate its input. The text layoutText passes comes from decodeUtf8, which lets no
// surrogates or values above 0x10FFFF through.
std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

TextLayout layoutText(const Font& font, std::string_view utf8, const TextBox& box) {
    TextLayout layout;
    const std::u32string text = decodeUtf8(utf8);
    // With both widths set the smaller one limits the lines; with neither positive, lines break
    // only at newlines.
    float wrap = box.dimensions.width > 0 ? box.dimensions.width : box.maxLineWidth;
    if (box.dimensions.width > 0 && box.maxLineWidth > 0) wrap = std::min(wrap, box.maxLineWidth);

    std::vector<Range> ranges;
    // Empty text gives no lines at all; without this test the loop would produce one empty line.
    if (!text.empty()) {
        std::size_t start = 0;
        // Running up to and including size() closes the last paragraph. A final newline therefore
        // adds an empty line.
        for (std::size_t i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text[i] == U'\n') {
                breakParagraph(font, text, {start, i}, wrap, ranges);
                start = i + 1;
            }
        }
    }

    std::vector<float> widths;
    float widest = 0;
    for (const Range& r : ranges) {
        // All widths are needed before any line is placed, because centring and right alignment
        // depend on the widest line when the box has no width.
        widths.push_back(measure(font, text, r));
        widest = std::max(widest, widths.back());
    }
    const float lh = font.getLineHeight();
    const float textHeight = lh * static_cast<float>(ranges.size());
    layout.size.width = box.dimensions.width > 0 ? box.dimensions.width : widest;
    layout.size.height = box.dimensions.height > 0 ? box.dimensions.height : textHeight;

    // The upper edge of the first line. With box height 100 and text height 40, Top gives 100,
    // Center 70 (text from 30 to 70) and Bottom 40.
    float top = textHeight;
    if (box.dimensions.height > 0) {
        const float h = box.dimensions.height;
        switch (box.verticalAlign) {
        case VerticalAlign::Top: top = h; break;
        case VerticalAlign::Center: top = (h + textHeight) * 0.5f; break;
        case VerticalAlign::Bottom: top = textHeight; break;
        }
    }

    for (std::size_t li = 0; li < ranges.size(); ++li) {
        const Range r = ranges[li];
        const float w = widths[li];
        float x = 0;
        if (box.align == TextAlign::Center)
            x = (layout.size.width - w) * 0.5f;
        else if (box.align == TextAlign::Right)
            x = layout.size.width - w;
        // With top 70 and line height 20, the first line's lower edge is at 50 and the second's at
        // 30.
        const float y = top - lh * static_cast<float>(li + 1);
        layout.lines.push_back(
            {encodeUtf8(std::u32string_view(text).substr(r.begin, r.end - r.begin)), {x, y, w, lh}});
        // The pen sits on the baseline, one ascent below the line's upper edge.
        Vec2 pen(x, y + lh - font.getAscent());
        for (std::size_t i = r.begin; i < r.end; ++i) {
            if (i > r.begin) pen.x += font.getKerning(text[i - 1], text[i]);
            // Spaces get an entry too, and li ties each glyph to its element in layout.lines.
            layout.glyphs.push_back({text[i], pen, li});
            pen.x += font.getAdvance(text[i]);
        }
    }
    return layout;
}

}  // namespace engine
