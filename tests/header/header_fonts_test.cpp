/*
 * Collects, for each language, the characters drawn with the bitmap font and those drawn with the
 * TrueType font, and asks the loaded font for a glyph for each one. The texts come from the same
 * tables that name the fonts, so a new translation is checked without changes here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/engine.h"
#include "text/text_tables.h"

namespace {

// The fonts the asset pipeline builds must draw every character the header
// shows: its captions, numbers, window titles and score deltas, in both
// languages. Runs once the assets are built (the default build does).
TEST(HeaderFontsTest, PackagedFontsHoldEveryCharacterTheHeaderShows) {
    const std::filesystem::path assets = VERDANELL_ASSETS_DIR;
    if (!std::filesystem::exists(assets / "fonts" / "marugothic.fnt"))
        GTEST_SKIP() << "assets not built in " << assets;
    // Fonts are cached by path, and other header tests use the same paths under another assets
    // root, so cached ones must go before the root changes.
    engine::clearFontCaches();
    engine::Files::setAssetsRoot(assets.string());

    using texts::TextId;
    const TextId captions[] = {TextId::kHeaderScore, TextId::kHeaderTime, TextId::kHeaderMoves};
    const TextId titles[] = {TextId::kGamePause,   TextId::kStyle,         TextId::kSettings,
                             TextId::kResult,      TextId::kStats,         TextId::kHelp,
                             TextId::kCustomTheme, TextId::kDailyChallenge};
    for (int lang = 0; lang < texts::kLanguages; ++lang) {
        engine::Ref<engine::BitmapFont> row = engine::BitmapFont::get(texts::bitmapFont(lang));
        ASSERT_TRUE(row) << texts::bitmapFont(lang);
        // Besides digits, the row needs the Vegas dollar sign, the thousands comma, the minus and
        // the colon of the time.
        std::string shown = "0123456789$,-:";
        for (TextId caption : captions) shown += texts::text(lang, caption);
        // A Japanese character takes several bytes in UTF-8, so glyphs are looked up by code
        // point.
        for (char32_t cp : engine::decodeUtf8(shown))
            EXPECT_TRUE(row->hasGlyph(cp))
                << texts::bitmapFont(lang) << " lacks U+" << std::hex << unsigned(cp);

        engine::Ref<engine::TrueTypeFont> ttf = engine::TrueTypeFont::get(texts::ttfFont(lang), 25);
        ASSERT_TRUE(ttf) << texts::ttfFont(lang);
        // The signs belong to the floating score changes, and "DEFAULT" is the title a header has
        // before one is set.
        std::string drawn = "+-0123456789DEFAULT";
        for (TextId t : titles) drawn += texts::text(lang, t);
        for (char32_t cp : engine::decodeUtf8(drawn))
            EXPECT_TRUE(ttf->hasGlyph(cp)) << texts::ttfFont(lang) << " lacks U+" << std::hex << unsigned(cp);
    }
    engine::clearFontCaches();
}

}  // namespace
