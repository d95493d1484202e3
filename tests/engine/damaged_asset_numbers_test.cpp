// Numbers in a damaged .fnt or plist that no font or sheet has: each one is
// refused where it is read, before it can reach a float-to-int conversion.
#include "engine/font.h"
#include "engine/sprite_sheet.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Together with kGoodChar this makes the baseline every row is measured against: one page with id
// 0 and one glyph with id 65. A count above that baseline means the added line was accepted.
const std::string kCommon =
    "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1\npage id=0 file=\"f.png\"\n";
const std::string kGoodChar = "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=2 xadvance=9 page=0\n";

TEST(DamagedAssetNumbers, FntFieldsOutOfRangeAreLeftOut) {
    struct Case {
        const char* what;
        std::string line;  // added to a font that has one good glyph
        std::size_t glyphs, pages;
    };
    // Each damaged row spoils one field and keeps the rest plausible, so a refusal can only come
    // from that field. 4294967296 is 2^32, which would become 0 if cut to 32 bits, and 2147483647
    // still fits an int, so a check for int range alone would let that width through.
    const Case cases[] = {
        {"char id beyond int", "char id=99999999999 x=0 y=0 width=1 height=1\n", 1, 1},
        {"char id beyond unicode", "char id=4294967296 x=0 y=0 width=1 height=1\n", 1, 1},
        {"char x beyond any page", "char id=66 x=99999999999 y=0 width=1 height=1\n", 1, 1},
        {"char width beyond any page", "char id=66 x=0 y=0 width=2147483647 height=1\n", 1, 1},
        {"char page beyond int", "char id=66 x=0 y=0 width=1 height=1 page=99999999999\n", 1, 1},
        {"page id beyond int", "page id=99999999999 file=\"g.png\"\n", 1, 1},
        {"page id negative", "page id=-5 file=\"g.png\"\n", 1, 1},
        {"kerning beyond unicode", "kerning first=99999999999 second=65 amount=-1\n", 1, 1},
        {"a sound glyph for comparison", "char id=66 x=8 y=0 width=8 height=10 xadvance=9\n", 2, 1},
    };
    for (const auto& c : cases) {
        // The damaged line comes after a sound glyph, so the parse has to drop that one line and
        // still return a font.
        auto font = parseBitmapFont(kCommon + kGoodChar + c.line);
        ASSERT_TRUE(font) << c.what;
        EXPECT_EQ(font->glyphs.size(), c.glyphs) << c.what;
        EXPECT_EQ(font->pages.size(), c.pages) << c.what;
        // For the kerning row this is the check that counts: an accepted pair would change neither
        // the glyphs nor the pages.
        EXPECT_TRUE(font->kernings.empty()) << c.what;
    }
    // A page size out of range is read as 0 and the font survives, while an impossible line
    // height, tried below, refuses the whole font.
    auto huge =
        parseBitmapFont("common lineHeight=20 base=16 scaleW=99999999999 scaleH=2147483647\n" + kGoodChar);
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->scaleW, 0);
    EXPECT_EQ(huge->scaleH, 0);
    EXPECT_FALSE(parseBitmapFont("common lineHeight=99999999999 base=16\n" + kGoodChar));
}

TEST(DamagedAssetNumbers, PlistFramesWithNumbersNoSheetHasAreSkipped) {
    // 1e300 is finite as a double but beyond float, and 99999999999 fits a float but not an int,
    // so testing for nan and inf alone would not be enough.
    const char* frames[] = {"{{nan,0},{10,10}}", "{{0,0},{inf,10}}", "{{0,0},{1e300,10}}",
                            "{{0,0},{10,-nan}}", "{{99999999999,0},{10,10}}"};
    for (const char* frame : frames) {
        // The bad frame stands before the good one, so the parser has to carry on after skipping
        // it.
        const std::string xml = std::string(
                                    "<plist><dict><key>frames</key><dict>"
                                    "<key>bad</key><dict><key>frame</key><string>") +
                                frame +
                                "</string></dict>"
                                "<key>good</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>"
                                "</dict></dict></plist>";
        auto sheet = parseSpriteSheet(xml);
        ASSERT_TRUE(sheet) << frame;
        ASSERT_EQ(sheet->frames.size(), 1u) << frame;
        EXPECT_EQ(sheet->frames[0].name, "good");
    }
    // Called directly, the point and rectangle parsers report failure instead of handing back a
    // zero or partly filled value.
    EXPECT_FALSE(parsePlistPoint("{inf,0}"));
    EXPECT_FALSE(parsePlistRect("{{0,0},{nan,nan}}"));
}

}  // namespace
