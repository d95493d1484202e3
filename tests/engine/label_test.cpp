/*
 * Checks how text becomes lines, sizes and drawn quads, from font loading to what reaches the
 * canvas. Most tests make a label, change its width, alignment or size, and read the resulting
 * layout and content size. Those that draw send the node through a RecordingCanvas and compare the
 * recorded items, with y pointing up. TrueType tests rely on fonts installed at fixed system
 * paths, bitmap font tests write their own small files, and the Japanese line breaks use a made-up
 * font of even width.
 */
#include "engine_fixture.h"
#include "recording_canvas.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::RecordingCanvas;

namespace {

// Without this file the labels would have no font and measure zero, as the missing font test
// shows.
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The natural width on one line. Tests derive their wrap limits from it, so they need no pixel
// widths of the installed font.
float widthOf(const std::string& text, float size) {
    return Label::createWithTTF(text, kFont, size)->getContentSize().width;
}

}  // namespace

TEST_F(EngineTest, TrueTypeLabelMeasuresLinesWithoutAWindow) {
    Ref<Label> one = Label::createWithTTF("Draw 1", kFont, 20);
    ASSERT_TRUE(one->isTrueType());
    const float lh = one->getFont()->getLineHeight();
    EXPECT_GT(lh, 20);
    EXPECT_LT(lh, 30);
    EXPECT_EQ(one->getContentSize().height, lh);
    EXPECT_GT(one->getContentSize().width, 40);
    // Twice the size, about twice the width.
    EXPECT_NEAR(widthOf("Draw 1", 40) / one->getContentSize().width, 2.0, 0.15);
    // The empty line between b and c counts, which makes four lines, whereas wholly empty text
    // measures 0 by 0 and not one line high.
    EXPECT_EQ(Label::createWithTTF("a\nb\n\nc", kFont, 20)->getContentSize().height, 4 * lh);
    EXPECT_EQ(Label::createWithTTF("", kFont, 20)->getContentSize(), Size(0, 0));
    EXPECT_EQ(one->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(EngineTest, LabelsWrapAtSpacesWithinTheMaximumWidth) {
    const std::string text = "Turn the cards over one at a time";
    const float full = widthOf(text, 20);
    // Two lines hold at most 0.9 of the text's width, and the one space dropped between them does
    // not make up the missing tenth, so at least three lines are needed.
    const float max = full * 0.45f;
    Ref<Label> l = Label::createWithTTF(text, kFont, 20);
    l->setMaxLineWidth(max);
    ASSERT_GE(l->getLineCount(), 3u);
    float widest = 0;
    std::string joined;
    for (const auto& line : l->getLayout().lines) {
        EXPECT_LE(line.box.size.width, max + 0.01f) << line.text;
        // The space at a break belongs to neither line. Joining the lines with one space each must
        // therefore give back the original text.
        EXPECT_NE(line.text.front(), ' ');
        EXPECT_NE(line.text.back(), ' ');
        widest = std::max(widest, line.box.size.width);
        joined += (joined.empty() ? "" : " ") + line.text;
    }
    EXPECT_EQ(joined, text);  // nothing lost at the breaks
    // A maximum line width wraps but the label is as wide as its text.
    EXPECT_EQ(l->getContentSize().width, widest);
    // Fixed dimensions make the box that wide, and text aligns inside it.
    l->setDimensions({max, 0});
    // Every line, whatever its own width, has to end at the right edge of the fixed box.
    l->setAlignment(TextAlign::Right);
    EXPECT_EQ(l->getContentSize().width, max);
    for (const auto& line : l->getLayout().lines) EXPECT_NEAR(line.box.getMaxX(), max, 1e-3);
}

TEST_F(EngineTest, LongWordsAndTextWithoutSpacesStillWrap) {
    // The limit is exactly the width of four letters, so twelve letters give three lines, provided
    // a line that just fits is not broken early.
    const float w = widthOf("MMMM", 20);
    Ref<Label> word = Label::createWithTTF("MMMMMMMMMMMM", kFont, 20);
    word->setMaxLineWidth(w);
    EXPECT_EQ(word->getLineCount(), 3u);
    // Japanese has no spaces: it breaks between characters.
    Ref<Label> ja = Label::createWithTTF("\u30c9\u30ed\u30fc\u30c9\u30ed\u30fc\u30c9\u30ed\u30fc", kFont, 20);
    // The argument is read while the label is still unwrapped, so it is the full width. The text
    // is 2.5 limits wide and cannot fit on two lines.
    ja->setMaxLineWidth(ja->getContentSize().width / 2.5f);
    EXPECT_GE(ja->getLineCount(), 3u);
    for (const auto& line : ja->getLayout().lines) EXPECT_FALSE(line.text.empty());
}

TEST_F(EngineTest, FixedBoxPlacesTextByVerticalAlignment) {
    Ref<Label> l =
        Label::createWithTTF("OK", kFont, 20, {100, 100}, TextAlign::Center, VerticalAlign::Center);
    // This reference is used only until the alignment changes. The layout is fetched anew
    // afterwards, as a rebuilt one could leave it dangling.
    const auto& line = l->getLayout().lines.at(0);
    EXPECT_NEAR(line.box.getMidY(), 50, 1e-3);
    EXPECT_NEAR(line.box.getMidX(), 50, 1e-3);
    l->setAlignment(TextAlign::Left, VerticalAlign::Top);
    // With y pointing up, the top of the 100-high box is at 100, so a line aligned to the top has
    // its upper edge there.
    EXPECT_NEAR(l->getLayout().lines.at(0).box.getMaxY(), 100, 1e-3);
    EXPECT_EQ(l->getLayout().lines.at(0).box.getMinX(), 0);
}

TEST_F(EngineTest, MissingFontGivesAnEmptyLabel) {
    // A missing font file still yields a label, so callers get an object they can place, with no
    // font and no size.
    Ref<Label> l = Label::createWithTTF("Hello", "assets/fonts/none.ttf", 20);
    ASSERT_TRUE(l);
    EXPECT_FALSE(l->getFont());
    EXPECT_EQ(l->getContentSize(), Size());
    EXPECT_FALSE(Label::createWithBMFont("none.fnt", "1")->getFont());
}

TEST_F(EngineTest, BitmapFontParsesAndLaysOutGlyphsWithKerning) {
    // The explicit length of 24 is needed because the data contains zero bytes, at which a plain
    // string literal would end. There are no pixels in it; this test only lays out and records
    // quads.
    writeFile("fonts/page.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x40\0\0\0\x40", 24));
    // The page is named without a folder although it lies in fonts/, so its name is taken relative
    // to the .fnt file.
    writeFile("fonts/digits.fnt",
              "info face=\"Digits\" size=32 bold=0 italic=0 charset=\"\" unicode=1\n"
              "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1 packed=0\n"
              "page id=0 file=\"page.png\"\n"
              "chars count=3\n"
              "char id=49 x=0 y=0 width=6 height=14 xoffset=1 yoffset=2 xadvance=8 page=0 chnl=15\n"
              "char id=50 x=8 y=0 width=8 height=14 xoffset=0 yoffset=2 xadvance=10 page=0 chnl=15\n"
              "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15\n"
              "kernings count=1\n"
              "kerning first=49 second=50 amount=-2\n");
    Ref<Label> l = Label::createWithBMFont("fonts/digits.fnt", "12 1");
    ASSERT_TRUE(l->isBitmapFont());
    // 8 + (10 - 2) + 5 + 8, one 20-pixel line (one pixel per point here).
    EXPECT_EQ(l->getContentSize(), Size(29, 20));
    // With the anchor at the lower left and no position set, the recorded corners can be read
    // directly as positions within the label.
    l->setAnchorPoint({0, 0});
    scene_->addChild(l);
    RecordingCanvas canvas;
    scene_->visit(canvas, Affine::identity(), 1);
    ASSERT_EQ(canvas.items.size(), 3u);  // the space draws nothing
    // "1": pen 0, x offset 1, top at line top (20) - y offset 2.
    EXPECT_EQ(canvas.items[0].quad.corner[3], Vec2(1, 18));
    // Corner 3 is the upper left and corner 1 the lower right: 1 + 6 = 7 across and 18 - 14 = 4
    // down.
    EXPECT_EQ(canvas.items[0].quad.corner[1], Vec2(7, 4));
    EXPECT_EQ(canvas.items[1].quad.corner[3], Vec2(6, 18));  // kerned left by 2
    // Texel 3 belongs to the same upper left corner and matches x=8 y=0 in the glyph's line of the
    // font file.
    EXPECT_EQ(canvas.items[1].quad.texel[3], Vec2(8, 0));
    // The pen stands at 8 + 8 + 5 = 21 after the kerned pair and the space, and the glyph's x
    // offset of 1 makes it 22.
    EXPECT_EQ(canvas.items[2].quad.corner[3], Vec2(22, 18));
    // Without a common line there is no line height to lay text out with, and the parser returns
    // no font.
    EXPECT_FALSE(parseBitmapFont("chars count=0\n"));
}

TEST_F(EngineTest, VisitDrawsInOrderWithInheritedOpacityAndTint) {
    // Two by two pixels at 4 bytes each make the 16 bytes, all 255, so a recorded colour comes
    // from the nodes alone.
    Ref<Texture> t = Texture::createFromPixels("px", 2, 2, std::vector<std::uint8_t>(16, 255));
    Ref<Sprite> parent = Sprite::createWithTexture(t);
    Ref<Sprite> below = Sprite::createWithTexture(t), above = Sprite::createWithTexture(t);
    // A child with a negative order is drawn before its parent and one with a positive order after
    // it.
    parent->addChild(below, -1);
    parent->addChild(above, 1);
    Ref<Sprite> hidden = Sprite::createWithTexture(t);
    hidden->setVisible(false);
    parent->addChild(hidden, 2);
    parent->setOpacity(128);
    above->setOpacity(128);
    above->setColor({255, 0, 0});
    scene_->addChild(parent);
    Ref<ColorLayer> dim = ColorLayer::create({0, 0, 0, 100}, {50, 50});
    scene_->addChild(dim, 5);
    Ref<Label> text = Label::createWithTTF("Hi", kFont, 10);
    scene_->addChild(text, 6);

    RecordingCanvas canvas;
    scene_->visit(canvas, Affine::identity(), 1);
    // The hidden sprite leaves no item. The five are below, parent, above, the colour layer and
    // the label.
    ASSERT_EQ(canvas.items.size(), 5u);
    EXPECT_EQ(canvas.items[0].color.a, 128);  // below, drawn first
    EXPECT_EQ(canvas.items[1].color.a, 128);  // parent
    // Opacities multiply down the tree: 128 * 128 / 255 is about 64. The layer further down is no
    // child of the sprite and keeps its own 100.
    EXPECT_EQ(canvas.items[2].color, (Color4B{255, 0, 0, 64}));
    EXPECT_EQ(canvas.items[3].kind, 'f');
    EXPECT_EQ(canvas.items[3].color, (Color4B{0, 0, 0, 100}));
    EXPECT_EQ(canvas.items[4].kind, 'l');
    EXPECT_EQ(canvas.items[4].text, "Hi");
}

namespace {

// Every character one em wide, so a wrap width is a count of characters.
class EvenFont : public Font {
public:
    float getLineHeight() const override { return 12; }
    float getAscent() const override { return 10; }
    float getAdvance(char32_t) const override { return 10; }
    // No kerning, so the width of a line is 10 times its number of characters.
    float getKerning(char32_t, char32_t) const override { return 0; }
    bool hasGlyph(char32_t) const override { return true; }
};

}  // namespace

// Japanese lines never start with a closing bracket or stop and never end
// with an opening bracket, and the text is all there across the breaks.
TEST(TextLayoutTest, JapaneseBreaksKeepBracketsAndStopsWithTheirText) {
    struct Case {
        const char* text;
        int perLine;  // characters that fit on a line
        std::vector<std::string> lines;
    };
    // In the first row three characters fit, but the stop would then begin the next line, so the
    // character before it moves down too. In the second, an opening bracket moves down from the
    // end of line one, and the character before the closing bracket follows it to line three. The
    // fourth shows two closing marks in a row taking one character with them.
    const Case cases[] = {
        {"あいう。えお", 3, {"あい", "う。え", "お"}},
        {"あい（うえ）お", 3, {"あい", "（う", "え）お"}},
        {"あい（うえ）", 3, {"あい", "（う", "え）"}},
        {"あいうえ」。か", 4, {"あいう", "え」。か"}},
        {"ゲーム（エース）を", 4, {"ゲーム", "（エー", "ス）を"}},
    };
    const EvenFont font;
    for (const Case& c : cases) {
        TextBox box;
        box.maxLineWidth = 10.0f * static_cast<float>(c.perLine);
        std::vector<std::string> lines;
        for (const LayoutLine& line : layoutText(font, c.text, box).lines) lines.push_back(line.text);
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST_F(EngineTest, AFontChainDrawsEachCharacterWithTheFirstFontThatHasIt) {
    const std::string latin = "/usr/share/fonts/truetype/gentium-basic/GenBasR.ttf";
    const std::string japanese = "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf";
    const std::string text = "Oc\u00e9ane \u5c71\u7530 Zo\u00eb";
    // The same text in the first font alone, as the reference for the height the chain must keep.
    Ref<Label> plain = Label::createWithTTF(text, japanese, 20);
    Ref<Label> chain = Label::createWithTTFChain(text, {japanese, latin}, 20);
    ASSERT_TRUE(chain->isTrueType());
    // If this font had the accented letters, the chain would never reach its second font and the
    // checks below would prove nothing.
    ASSERT_FALSE(plain->getFont()->hasGlyph(U'\u00e9'))
        << "the fixture needs a Japanese font without accents";
    for (char32_t cp : decodeUtf8(text)) EXPECT_TRUE(chain->getFont()->hasGlyph(cp)) << static_cast<int>(cp);
    // The chain keeps the first font's line, so the label is as tall as the plain one.
    EXPECT_EQ(chain->getContentSize().height, plain->getContentSize().height);

    RecordingCanvas canvas;
    // Drawn directly and not through the scene, so the quads are in the label's own coordinates
    // and the first run starts at x = 0.
    chain->draw(canvas, Affine::identity(), 1);
    std::string joined;
    float x = 0;
    std::vector<std::string> runs;
    for (const auto& item : canvas.items) {
        ASSERT_EQ(item.kind, 'l');
        runs.push_back(item.text);
        joined += item.text;
        // Runs follow each other and share one baseline.
        EXPECT_NEAR(item.quad.corner[0].x, x, 0.01f) << item.text;
        x += item.box.width;
        // The run's bottom edge plus its height gives its top, and taking off its ascent gives its
        // baseline. Baselines are compared because two fonts may differ in height, which would put
        // the tops of their runs at different levels.
        EXPECT_NEAR(item.quad.corner[0].y + item.box.height - item.font->getAscent(),
                    chain->getContentSize().height - chain->getFont()->getAscent(), 0.01f)
            << item.text;
        const bool accented =
            item.text.find("\u00e9") != std::string::npos || item.text.find("\u00eb") != std::string::npos;
        EXPECT_EQ(item.font->getFile(), accented ? latin : japanese) << item.text;
    }
    EXPECT_EQ(joined, text);
    // A new run starts only where the font changes. Spaces and unaccented Latin letters exist in
    // the first font, so they share a run with the Japanese characters.
    EXPECT_EQ(runs, (std::vector<std::string>{"Oc", "\u00e9", "ane \u5c71\u7530 Zo", "\u00eb"}));
    // The widths of the runs have to add up to the measured label, or text would be drawn off
    // centre or past its box.
    EXPECT_NEAR(x, chain->getContentSize().width, 0.5f);

    // Another size keeps the chain.
    chain->setTTFSize(30);
    EXPECT_TRUE(chain->getFont()->hasGlyph(U'\u00e9'));
    // A chain whose first file is missing is no font; a missing fallback is left out.
    EXPECT_FALSE(Label::createWithTTFChain("x", {"no-such.ttf", latin}, 20)->isTrueType());
    // The first font sets the line measures, so a chain can do without a fallback but not without
    // its first file.
    EXPECT_TRUE(Label::createWithTTFChain("x", {latin, "no-such.ttf"}, 20)->isTrueType());
}

// A font is loaded for a label about to be shown: its page starts decoding
// then, not when the first frame that shows it reaches it.
TEST_F(EngineTest, ABitmapFontsPageDecodesAheadWhenTheFontIsLoaded) {
    // The hook below captures nothing and reaches the list through static storage. It is cleared
    // because a static keeps its contents if the test runs again in the same process.
    static std::vector<std::string> asked;
    asked.clear();
    writeFile("fonts/ahead.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x40\0\0\0\x40", 24));
    writeFile("fonts/ahead.fnt",
              "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1 packed=0\n"
              "page id=0 file=\"ahead.png\"\n"
              "char id=49 x=0 y=0 width=6 height=14 xoffset=1 yoffset=2 xadvance=8 page=0 chnl=15\n");
    auto& cache = TextureCache::getInstance();
    // The hook only notes the path, so nothing is decoded and the pixel-less file above is enough.
    cache.setDecodeAhead([](const Texture& t, const TextureDrawHint&) { asked.push_back(t.getPath()); });
    Ref<Label> l = Label::createWithBMFont("fonts/ahead.fnt", "1");
    // The cache is shared, so the hook comes off before the checks. A failing ASSERT returns at
    // once and would otherwise leave it in place for other tests.
    cache.setDecodeAhead(nullptr);
    ASSERT_TRUE(l->isBitmapFont());
    // Nothing has been drawn yet, so the single request must come from loading the font, and it
    // comes once for the one page.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("fonts/ahead.png"), std::string::npos) << asked[0];
}
