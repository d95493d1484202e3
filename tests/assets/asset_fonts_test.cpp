// The fonts: TrueType files as shipped, and the header's bitmap fonts with their pages.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fstream>
#include <map>
#include <sstream>

#include "asset_index.h"

namespace {

const std::string kFonts = std::string(VERDANELL_TEST_ASSETS_DIR) + "/fonts";

// The parts of a text .fnt file that the test compares. The declared count starts at -1, so a file
// without a "chars" line can't match the size of the map.
struct Fnt {
    int lineHeight = 0, base = 0, scaleW = 0, scaleH = 0, pages = 0;
    std::string pageFile;
    struct Char {
        int x, y, w, h, adv;
    };
    std::map<unsigned, Char> chars;
    int declaredChars = -1;
};

// The space before and the '=' after make the key a whole word, so "x" doesn't find "xadvance".
// The 2 skips those two characters: in " x=12" the number starts at offset 1 + 2. A missing key
// gives -1.
int field(const std::string& line, const std::string& key) {
    const auto at = line.find(" " + key + "=");
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + key.size() + 2);
}

bool readFnt(const std::string& path, Fnt& f) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        // Searching backwards from position 0 is a prefix test. The space after each tag matters:
        // it keeps "char " apart from "chars ".
        if (line.rfind("common ", 0) == 0) {
            f.lineHeight = field(line, "lineHeight");
            f.base = field(line, "base");
            f.scaleW = field(line, "scaleW");
            f.scaleH = field(line, "scaleH");
            f.pages = field(line, "pages");
        } else if (line.rfind("page ", 0) == 0) {
            const auto q = line.find("file=\"");
            // The name starts 6 characters after the match, behind the opening quote, and its
            // length is the closing quote's position less that start, so a name may contain
            // spaces.
            if (q != std::string::npos) f.pageFile = line.substr(q + 6, line.find('"', q + 6) - q - 6);
        } else if (line.rfind("chars ", 0) == 0) {
            f.declaredChars = field(line, "count");
        } else if (line.rfind("char ", 0) == 0) {
            // A repeated id overwrites the earlier entry, which leaves the map smaller than the
            // declared count and so fails the test.
            f.chars[field(line, "id")] = {field(line, "x"), field(line, "y"), field(line, "width"),
                                          field(line, "height"), field(line, "xadvance")};
        }
    }
    // True means only that the file could be opened; absent lines leave the defaults for the
    // caller's checks to catch.
    return true;
}

// Decodes UTF-8 into code points. The input has to be valid, since continuation bytes are neither
// checked nor counted against the end.
std::vector<unsigned> codepoints(const std::string& s) {
    std::vector<unsigned> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = s[i];
        const int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        // The mask removes the length bits from the first byte. For the bullet E2 80 A2 the length
        // is 3, so E2 & 0F gives 2, and adding six bits twice gives 0x2022.
        unsigned cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

}  // namespace

TEST(AssetFonts, BitmapFontsAreCompleteAndInsideTheirPages) {
    // What the header shows: numbers, score and time punctuation and the captions.
    const std::string header = "0123456789$,:- SCOREMOVESTIME";
    const std::map<std::string, std::string> fonts = {
        {"gentium.fnt", header},
        // Japanese captions may be kana or the usual kanji for score, time and moves.
        {"marugothic.fnt", header + "スコアタイムムーブ得点時間手数移動回"},
    };
    for (const auto& [file, needed] : fonts) {
        SCOPED_TRACE(file);
        Fnt f;
        ASSERT_TRUE(readFnt(kFonts + "/" + file, f));
        EXPECT_EQ(f.pages, 1);
        EXPECT_GT(f.lineHeight, 0);
        EXPECT_GT(f.base, 0);
        EXPECT_LE(f.base, f.lineHeight);
        EXPECT_EQ(f.declaredChars, static_cast<int>(f.chars.size()));
        int w = 0, h = 0;
        // Glyph positions refer to the page image, so its real size has to agree with the size the
        // font file declares.
        ASSERT_TRUE(pngSize(kFonts + "/" + f.pageFile, w, h)) << f.pageFile;
        EXPECT_EQ(w, f.scaleW);
        EXPECT_EQ(h, f.scaleH);
        // A glyph such as the space may have an empty box, so only its advance has to be positive.
        for (const auto& [id, c] : f.chars) {
            EXPECT_GE(c.x, 0) << id;
            EXPECT_GE(c.y, 0) << id;
            EXPECT_LE(c.x + c.w, w) << id;
            EXPECT_LE(c.y + c.h, h) << id;
            EXPECT_GT(c.adv, 0) << id;
        }
        for (unsigned cp : codepoints(needed))
            EXPECT_TRUE(f.chars.count(cp)) << "missing U+" << std::hex << cp;
        // A header line of captions and values is about 30 points on a 640-point screen.
        EXPECT_GT(f.lineHeight / 2, 24);
        // Integer division with strict limits accepts line heights from 50 to 79: 49 / 2 is 24 and
        // 80 / 2 is 40, and both fail.
        EXPECT_LT(f.lineHeight / 2, 40);
    }
}

TEST(AssetFonts, TrueTypeFontsLoadAndCoverTheirLanguage) {
    FT_Library lib;
    ASSERT_EQ(FT_Init_FreeType(&lib), 0);
    const std::map<std::string, std::string> cover = {
        {"GenBasR.ttf", "Draw 3 Winnable • Best Cumulative: $-52"},
        {"MTLmr3m.ttf", "スタート ノーマル イージー 今日のスコアを確認 ■ゲームの目的"},
        {"DejaVuSans.ttf", "♠♥♦♣"},
    };
    for (const auto& [file, text] : cover) {
        FT_Face face;
        ASSERT_EQ(FT_New_Face(lib, (kFonts + "/" + file).c_str(), 0, &face), 0) << file;
        for (unsigned cp : codepoints(text)) {
            // The space is left out because it has nothing to draw.
            if (cp != ' ') {
                // FreeType answers index 0 for a character that the font lacks.
                EXPECT_NE(FT_Get_Char_Index(face, cp), 0u) << file << " lacks U+" << std::hex << cp;
            }
        }
        // Each face is released before the library that created it.
        FT_Done_Face(face);
    }
    FT_Done_FreeType(lib);
}
