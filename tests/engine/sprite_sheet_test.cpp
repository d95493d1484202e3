/*
 * Checks the path from plist text to drawable sprite: frame lists in two key layouts are parsed,
 * registered with the frame cache, and turned into sprites whose size and quad follow from the
 * parsed frame. Image files are written as bare headers, so nothing here looks at pixels. The
 * frame cache and the Director are reached through getInstance, so tests work on shared state
 * rather than local objects.
 */
#include "engine/sprite_sheet.h"
#include "engine_fixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// The common layout sprite packers write (format 2), with a rotated and a trimmed frame.
const char* kFormat2 = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>card_back</key>
    <dict>
      <key>frame</key><string>{{2,4},{30,40}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceColorRect</key><string>{{0,0},{30,40}}</string>
      <key>sourceSize</key><string>{30,40}</string>
    </dict>
    <key>king_spade</key>
    <dict>
      <key>frame</key><string>{{40,0},{20,10}}</string>
      <key>offset</key><string>{1,-2}</string>
      <key>rotated</key><true/>
      <key>sourceColorRect</key><string>{{3,6},{20,10}}</string>
      <key>sourceSize</key><string>{24,18}</string>
    </dict>
    <key>broken</key>
    <dict>
      <key>frame</key><string>{{1,2},{oops}}</string>
    </dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>cards.png</string>
    <key>size</key><string>{64,64}</string>
  </dict>
</dict>
</plist>)";

// Here textureRect, textureRotated and spriteSourceSize take the place of frame, rotated and
// sourceSize. The rect gives the unturned 12 x 8 size although the frame is rotated.
const char* kFormat3 = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>buttonUp.png</key><dict>
      <key>aliases</key><array/>
      <key>spriteOffset</key><string>{0,0}</string>
      <key>spriteSize</key><string>{12,8}</string>
      <key>spriteSourceSize</key><string>{12,8}</string>
      <key>textureRect</key><string>{{5,6},{12,8}}</string>
      <key>textureRotated</key><true/>
    </dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>3</integer>
    <key>textureFileName</key><string>menu.png</string></dict>
</dict></plist>)";

// Only the header: the model reads image sizes, not pixels.
std::string pngHeader(unsigned w, unsigned h) {
    std::string s = "\x89PNG\r\n\x1a\n";
    // The explicit length 8 is needed because the literal starts with zero bytes, where a plain C
    // string would end. 0x0d announces 13 data bytes: two 4-byte sizes and the 5 bytes appended
    // last.
    s += std::string("\0\0\0\x0dIHDR", 8);
    // PNG stores numbers high byte first, so 64 becomes 00 00 00 40.
    for (unsigned v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
    s += std::string(5, '\0');
    return s;
}

}  // namespace

TEST_F(EngineTest, ParsesFormatTwoFramesIncludingRotatedOnesAndSkipsBrokenOnes) {
    auto sheet = parseSpriteSheet(kFormat2);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->textureFileName, "cards.png");
    // Three entries go in and two come out: a malformed rect costs only its own frame, not the
    // sheet.
    ASSERT_EQ(sheet->frames.size(), 2u);
    const SheetFrame& king = sheet->frames[1];
    EXPECT_EQ(king.name, "king_spade");
    EXPECT_TRUE(king.rotated);
    EXPECT_EQ(king.rect, Rect(40, 0, 20, 10));
    EXPECT_EQ(king.offset, Vec2(1, -2));
    EXPECT_EQ(king.originalSize, Size(24, 18));
}

TEST_F(EngineTest, ParsesFormatThreeKeys) {
    auto sheet = parseSpriteSheet(kFormat3);
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->frames.size(), 1u);
    EXPECT_EQ(sheet->frames[0].rect, Rect(5, 6, 12, 8));
    EXPECT_TRUE(sheet->frames[0].rotated);
    EXPECT_EQ(sheet->frames[0].originalSize, Size(12, 8));
}

TEST_F(EngineTest, RejectsWhatIsNoSpriteSheet) {
    // In turn: empty text, a plist without frames, text that is no XML, and a frames key holding a
    // string instead of a dict.
    for (const char* text : {"", "<plist><dict/></plist>", "not xml at all <",
                             "<plist><dict><key>frames</key><string/></dict></plist>"})
        EXPECT_FALSE(parseSpriteSheet(text)) << text;
    // The size half lacks its second number, so the whole rect is refused.
    EXPECT_FALSE(parsePlistRect("{{1,2},{3}}"));
    EXPECT_EQ(*parsePlistRect("{{ 1, 2 }, { 3.5, -4 }}"), Rect(1, 2, 3.5f, -4));
}

TEST_F(EngineTest, FrameCacheAddsAndRemovesSheetsByPlistName) {
    writeFile("cards.png", pngHeader(64, 64));
    writeFile("other.png", pngHeader(64, 64));
    writeFile("cards_classic.plist", kFormat2);
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache.addSheet("cards_classic.plist", "cards.png"));
    EXPECT_TRUE(cache.hasFrame("king_spade"));
    EXPECT_EQ(cache.getFrame("nothing"), nullptr);
    // The same frame list with another texture replaces it.
    ASSERT_TRUE(cache.addSheet("cards_classic.plist", "other.png"));
    EXPECT_NE(cache.getFrame("card_back")->getTexture()->getPath().find("other.png"), std::string::npos);
    // Registers the same frame under a name that belongs to no sheet, so removing the sheet by its
    // plist name must leave it.
    cache.addFrame("theme_arrow.png", cache.getFrame("card_back"));
    cache.removeSheet("cards_classic.plist");
    EXPECT_FALSE(cache.hasFrame("king_spade"));
    EXPECT_TRUE(cache.hasFrame("theme_arrow.png"));  // added on its own
    EXPECT_FALSE(cache.addSheet("missing.plist"));
    // This list parses, but it names menu.png, which the test never writes, so adding the sheet
    // fails.
    writeFile("no_texture.plist", kFormat3);
    EXPECT_FALSE(cache.addSheet("no_texture.plist"));
}

TEST_F(EngineTest, RotatedTrimmedFrameMapsCornersToTheTurnedRegion) {
    writeFile("cards.png", pngHeader(64, 64));
    writeFile("cards.plist", kFormat2);
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSheet("cards.plist"));  // the sheet's own texture name
    Ref<Sprite> s = Sprite::createWithFrameName("king_spade");
    EXPECT_EQ(s->getContentSize(), Size(24, 18));  // one pixel per point here
    TexturedQuad q;
    ASSERT_TRUE(s->getQuad(q));
    // Trimmed 20 x 10 inside 24 x 18, centred and moved by (1, -2): from (3, 2).
    EXPECT_EQ(q.corner[0], Vec2(3, 2));
    // Across, (24 - 20) / 2 + 1 = 3 and 3 + 20 = 23; up, (18 - 10) / 2 - 2 = 2 and 2 + 10 = 12.
    // The quad stays upright; only the texels turn.
    EXPECT_EQ(q.corner[2], Vec2(23, 12));
    // Stored turned clockwise in a 10 x 20 region at (40, 0): the picture's
    // top-left is the region's top-right, its bottom-left the region's top-left.
    EXPECT_EQ(q.texel[3], Vec2(50, 0));
    // Indices run from the picture's bottom left through bottom right and top right to top left,
    // while the region's y grows downwards.
    EXPECT_EQ(q.texel[0], Vec2(40, 0));
    EXPECT_EQ(q.texel[1], Vec2(40, 20));
    EXPECT_EQ(q.texel[2], Vec2(50, 20));
}

TEST_F(EngineTest, ContentScaleAndResolutionFactorSetPointSizes) {
    writeFile("cards.png", pngHeader(64, 64));
    writeFile("cards.plist", kFormat2);
    Director& d = Director::getInstance();
    // A 720-pixel short side: 640 / 720, and assets at twice that.
    d.setContentScaleFactor(640.0f / 720.0f);
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSheet("cards.plist"));
    Ref<Sprite> s = Sprite::createWithFrameName("card_back");
    // At the 1.7777778 pixels per point checked next, 30 pixels come to 16.875 points.
    EXPECT_NEAR(s->getContentSize().width, 30 / (640.0f / 720.0f * kAssetResolutionFactor), 1e-4);
    EXPECT_NEAR(d.getPixelsPerPoint(), 1.7777778f, 1e-5);
}

TEST_F(EngineTest, MissingFrameOrFileGivesAnEmptySprite) {
    Ref<Sprite> s = Sprite::createWithFrameName("no_such_frame");
    // A failed lookup still yields a sprite, not null; callers tell by isEmpty.
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->isEmpty());
    EXPECT_EQ(s->getContentSize(), Size());
    EXPECT_TRUE(Sprite::createWithFile("no_such.png")->isEmpty());
    writeFile("bg.png", pngHeader(400, 300));
    Ref<Sprite> bg = Sprite::createWithFile("bg.png");
    EXPECT_EQ(bg->getContentSize(), Size(400, 300));
    // A failed change reports false and keeps the picture already set.
    EXPECT_FALSE(bg->setFrameName("no_such_frame"));
    EXPECT_EQ(bg->getContentSize(), Size(400, 300));  // unchanged
}
