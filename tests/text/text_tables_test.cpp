/*
 * Guards the English and Japanese texts: table sizes, missing entries, wording, lookups by
 * language and number, and sentences filled in with counts. Sizes are checked while compiling,
 * holes and double spaces on the raw arrays, the rest through the functions of texts. Help and
 * legal lines are checked by number, so a line added or dropped shows up as a heading out of
 * place.
 */
#include "text/text_tables.h"
#include "text/placeholders.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

using texts::text;

// N is deduced, so one helper serves tables of different lengths. EXPECT lets a single run list
// every hole.
template <std::size_t N>
void expectNoNullEntries(const std::array<const char*, N>& table, const char* name) {
    for (std::size_t i = 0; i < N; ++i) EXPECT_NE(table[i], nullptr) << name << " entry " << i;
}

// How many times the text begins with the full-width space, and whether that is all it holds.
int fullWidthSpacesOnly(std::string_view line) {
    // The full-width space takes three bytes in UTF-8, so the loop strips space.size() bytes at a
    // time, not one.
    const std::string_view space = "\u3000";
    int n = 0;
    // substr cuts its count to what is left, so a line shorter than the space just ends the loop.
    while (line.substr(0, space.size()) == space) {
        line.remove_prefix(space.size());
        ++n;
    }
    // Three spaces alone give 3, three spaces and a word give -1, and an empty line gives 0.
    return line.empty() ? n : -1;
}

// The tables are sized at compile time; a block of the wrong length does not build.
static_assert(std::tuple_size_v<decltype(textTable)> == 176);
static_assert(std::tuple_size_v<decltype(popupMessageTable)> == 38);
static_assert(std::tuple_size_v<decltype(helpTextTable)> == 40);
static_assert(std::tuple_size_v<decltype(licenseAgreementTable)> == 70);
static_assert(std::tuple_size_v<decltype(adIdNoticeTable)> == 10);
// Tied to the constant that the notice loops below run to, so those loops cover one language's
// half exactly.
static_assert(std::tuple_size_v<decltype(openSourceNoticeTable)> == 2 * texts::kOpenSourceLines);

// A std::array given fewer entries than its size fills the rest with null pointers and still
// builds, so a size check alone would not notice a forgotten line. The double-space test builds
// std::string from entries, which needs them not to be null.
TEST(TextTablesTest, EveryTableHasNoHoles) {
    expectNoNullEntries(textTable, "textTable");
    expectNoNullEntries(popupMessageTable, "popupMessageTable");
    expectNoNullEntries(cardNameTable, "cardNameTable");
    expectNoNullEntries(suitNameTable, "suitNameTable");
    expectNoNullEntries(themeNameTable, "themeNameTable");
    expectNoNullEntries(ttfFontTable, "ttfFontTable");
    expectNoNullEntries(bitmapFontTable, "bitmapFontTable");
    expectNoNullEntries(helpTextTable, "helpTextTable");
    expectNoNullEntries(licenseAgreementTable, "licenseAgreementTable");
    expectNoNullEntries(adIdNoticeTable, "adIdNoticeTable");
    expectNoNullEntries(openSourceNoticeTable, "openSourceNoticeTable");
}

// Two spaces between words show as a gap in a centred caption or message.
TEST(TextTablesTest, MessagesAndCaptionsHaveNoDoubleSpaces) {
    for (const char* entry : popupMessageTable)
        EXPECT_EQ(std::string(entry).find("  "), std::string::npos) << entry;
    for (const char* entry : textTable) EXPECT_EQ(std::string(entry).find("  "), std::string::npos) << entry;
}

// The notices name what this build ships or links, each with its licence,
// the same English lines in both halves, apart by lines of 60 hyphens.
TEST(TextTablesTest, OpenSourceNoticesNameWhatTheBuildShips) {
    std::vector<std::string> named;  // the line that opens each notice
    // Starts with one open notice, since no line of hyphens stands before the first.
    std::vector<std::vector<std::string>> notices(1);
    for (int line = 0; line < texts::kOpenSourceLines; ++line) {
        const std::string text = texts::openSourceNoticeLine(0, line);
        EXPECT_EQ(text, texts::openSourceNoticeLine(1, line)) << line;
        // Only a line of exactly 60 hyphens parts two notices. A rule of 59 would count as text
        // and join its neighbours, and the later name would then be missing from the list.
        if (text == std::string(60, '-')) {
            notices.emplace_back();
            continue;
        }
        // Blank lines ahead of a notice's first words are dropped, so that front() is its title;
        // blank lines further down are kept.
        if (!text.empty() || !notices.back().empty()) notices.back().push_back(text);
    }
    for (const auto& lines : notices) {
        // Two rules in a row, or one at the very end, leave a notice without lines. ASSERT ends
        // the test there, before front() reads an empty vector.
        ASSERT_FALSE(lines.empty());
        named.push_back(lines.front());
        bool licensed = false;
        // One mention anywhere in the notice is enough, but the capital counts: "license" alone
        // does not pass.
        for (const std::string& l : lines) licensed = licensed || l.find("License") != std::string::npos;
        EXPECT_TRUE(licensed) << lines.front();
    }
    const std::vector<std::string> expected = {"SDL2 (Simple DirectMedia Layer)",
                                               "SDL2_ttf",
                                               "FreeType",
                                               "libpng",
                                               "zlib",
                                               "libogg",
                                               "Tremor (libvorbisidec)",
                                               "RapidJSON",
                                               "pugixml",
                                               "Gentium Basic font",
                                               "Motoya L Maruberi font",
                                               "DejaVu fonts",
                                               "Material Design icons font",
                                               "Apache License, Version 2.0"};
    // The whole lists are compared, so a missing, an extra and a moved notice all fail.
    EXPECT_EQ(named, expected);
    // Components the game neither ships nor links have no notice, and a
    // player reads licences, not mail headers or the packaging's file lists.
    for (int line = 0; line < texts::kOpenSourceLines; ++line) {
        const std::string text = texts::openSourceNoticeLine(0, line);
        // These names may not stand anywhere in a line, and the match minds case.
        for (const char* absent : {"chipmunk", "jsoncpp", "Kazmath", "libtiff", "libxml2", "SDL2_image"})
            EXPECT_EQ(text.find(absent), std::string::npos) << line;
        // These marks count only at the start of a line: rfind from position 0 can match nowhere
        // else, so "> " in mid-sentence passes.
        for (const char* raw : {"Received:", "Files-Excluded:", "> "})
            EXPECT_NE(text.rfind(raw, 0), 0u) << text;
    }
    EXPECT_STREQ(texts::openSourceNoticeLine(0, texts::kOpenSourceLines), "");  // past the end
}

TEST(TextTablesTest, EntriesByLanguageAndNumber) {
    struct Case {
        int lang, number;
        const char* expected;
    };
    // Numbers that share a wording are listed one by one, such as 13, 15 and 74, because each has
    // an entry of its own that could be changed alone.
    const Case cases[] = {
        {0, 0, "SCORE"},
        {0, 10, "SCORE"},
        {0, 17, "Wins: "},
        {0, 18, "Streak: "},
        {0, 49, "DAILY\nCHALLENGE"},
        {0, 73, "New Daily Challenge starts in"},
        {0, 87, "details"},
        {1, 5, "ノーマル"},
        {1, 38, "ノーマル"},
        {1, 6, "イージー"},
        {1, 13, "スタート"},
        {1, 15, "スタート"},
        {1, 74, "スタート"},
        {1, 14, "レベル"},
        {1, 16, "レベル"},
        {1, 29, "スコア"},
        {1, 40, "スコア"},
        {1, 43, "ニューゲーム"},
        {1, 45, "ホームに戻る"},
        {1, 49, "デイリー\nチャレンジ"},
        {1, 61, "利用規約"},
        {1, 60, "利用規約"},
        {1, 63, "使用許諾契約書"},
        {1, 72, "\u3000\n今日のスコアを確認"},
        {1, 73, "\u3000\n次の問題の出題までは\nあと "},
        {1, 84, "明日も新しい問題に\n挑戦しましょう！!"},
        // The same in both languages.
        {0, 7, "YOU WON!"},
        {1, 7, "YOU WON!"},
        {0, 26, "GAME PAUSE"},
        {1, 26, "GAME PAUSE"},
        {0, 69, "OK"},
        {1, 69, "OK"},
        // Any language but Japanese reads English; numbers outside the table read "".
        {2, 0, "SCORE"},
        {-1, 31, "HELP"},
        {0, 88, ""},
        {1, -1, ""},
    };
    // The cast lets plain numbers through, even -1 and 88, which have no entry; text() has to
    // answer those with "" and not read outside the table.
    for (const Case& c : cases)
        EXPECT_STREQ(text(c.lang, static_cast<texts::TextId>(c.number)), c.expected)
            << c.lang << " " << c.number;

    // The ids the windows name read the texts of their numbers; the look-alikes
    // are apart (an id one off reads a neighbour).
    using texts::TextId;
    // These go by name, not by number. Pairs that differ only in case, such as MOVES and Moves or
    // New game and NEW GAME, show when an id points at the wrong one of the two.
    const std::pair<TextId, const char*> named[] = {
        {TextId::kHeaderScore, "SCORE"},
        {TextId::kResultMoves, "MOVES"},
        {TextId::kFinalScore, "Final Score"},
        {TextId::kStatsMoves, "Moves"},
        {TextId::kStatsTime, "Time"},
        {TextId::kMovesCounter, "MOVES COUNTER"},
        {TextId::kPopupNewGame, "New game"},
        {TextId::kNewGame, "NEW GAME"},
        {TextId::kLater, "LATER"},
        {TextId::kMaybeLater, "Maybe Later"},
        {TextId::kPopupPlay, "PLAY"},
        {TextId::kTermsOfServiceTwoLines, "TERMS OF\nSERVICE"},
        {TextId::kDailyChallenge, "DAILY CHALLENGE"},
        {TextId::kDetails, "details"},
    };
    for (const auto& [id, expected] : named) EXPECT_STREQ(text(0, id), expected) << static_cast<int>(id);

    // Message 2 exists but holds no text in either language. It must stay an empty string, since a
    // null would fail the test for holes.
    EXPECT_STREQ(texts::popupMessage(0, 2), "");
    EXPECT_STREQ(texts::popupMessage(1, 2), "");
    EXPECT_STREQ(
        texts::popupMessage(0, 4),
        "No more moves detected.\n It might not be possible to win unless you use undo or try a new game.");
    EXPECT_STREQ(texts::popupMessage(1, 18), "ニュース");
    // The 38 messages make 19 for each language, so 18 is the last number and 19 the first past
    // the end. The Japanese half must not show through here.
    EXPECT_STREQ(texts::popupMessage(0, 19), "");

    EXPECT_STREQ(texts::ttfFont(0), "assets/fonts/GenBasR.ttf");
    EXPECT_STREQ(texts::ttfFont(1), "assets/fonts/MTLmr3m.ttf");
    // A language number with no font of its own gets the English one, as the texts do.
    EXPECT_STREQ(texts::ttfFont(7), "assets/fonts/GenBasR.ttf");
    EXPECT_STREQ(texts::bitmapFont(0), "assets/fonts/gentium.fnt");
    EXPECT_STREQ(texts::bitmapFont(1), "assets/fonts/marugothic.fnt");

    // Names are looked up by the card's number, ace 1 to king 13. Entry 0 belongs to no card but
    // holds the place that keeps number and index equal; without it each name would move down by
    // one.
    EXPECT_STREQ(texts::cardName(0), "blah");
    EXPECT_STREQ(texts::cardName(1), "ace");
    EXPECT_STREQ(texts::cardName(10), "10");
    EXPECT_STREQ(texts::cardName(13), "king");
    EXPECT_STREQ(texts::cardName(14), "");
    EXPECT_STREQ(texts::suitName(3), "spade");
    EXPECT_STREQ(texts::themeName(3), "halloween");
}

TEST(TextTablesTest, HelpAndLegalTextsHaveTheirHeadingsWhereTheWindowExpectsThem) {
    EXPECT_STREQ(texts::helpLine(0, 0), "How to Play");
    EXPECT_STREQ(texts::helpLine(0, 6), "Standard Scoring");
    EXPECT_STREQ(texts::helpLine(0, 16), "Vegas Scoring");
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(std::string(texts::helpLine(0, i)).rfind(std::to_string(i) + ".\t", 0), 0u) << i;
    for (int i = 8; i <= 14; ++i) EXPECT_EQ(std::string(texts::helpLine(0, i)).rfind("•\t", 0), 0u) << i;
    EXPECT_STREQ(texts::helpLine(0, 14), "•\t[Draw 3] Refreshing the Waste = -20 points after the 3rd time");
    for (int i = 17; i <= 19; ++i)
        EXPECT_EQ(std::string(texts::helpLine(0, i)).rfind(std::to_string(i - 16) + ".\t", 0), 0u) << i;

    // These Japanese lines hold nothing but full-width spaces. The exact count fails when a space
    // is lost, and -1 comes back when any other character slips in.
    EXPECT_EQ(fullWidthSpacesOnly(texts::helpLine(1, 0)), 29);
    EXPECT_EQ(fullWidthSpacesOnly(texts::helpLine(1, 6)), 45);
    EXPECT_EQ(fullWidthSpacesOnly(texts::helpLine(1, 15)), 31);
    EXPECT_EQ(std::string(texts::helpLine(1, 1)).rfind("■ゲームの目的", 0), 0u);
    EXPECT_STREQ(texts::helpLine(1, 2), "■カードの動かし方");
    EXPECT_EQ(std::string(texts::helpLine(1, 7)).rfind("■得点計算（得点制）", 0), 0u);
    EXPECT_STREQ(texts::helpLine(1, 8), "・山札から組札へ　＝　10点");
    EXPECT_STREQ(texts::helpLine(1, 16), "■金額制");

    // The line break at the end belongs to the entry, and STREQ fails without it.
    EXPECT_STREQ(texts::licenseAgreementLine(0, 0), "License Agreement\n");
    EXPECT_STREQ(texts::licenseAgreementLine(1, 0), "使用許諾契約書\n");
    // The name may stand anywhere in the line, as the word order of the two languages differs.
    EXPECT_NE(std::string(texts::licenseAgreementLine(0, 1)).find("Verdanell"), std::string::npos);
    EXPECT_NE(std::string(texts::licenseAgreementLine(1, 1)).find("Verdanell"), std::string::npos);
    EXPECT_STREQ(texts::adIdNoticeLine(0, 0), "Usage of Android Advertising ID:\n");
    EXPECT_STREQ(texts::adIdNoticeLine(1, 0), "Android 広告 IDの利用について：\n");
    // No line may be empty, so a blank line in the agreement has to hold at least a space or a
    // line break.
    for (int lang = 0; lang < 2; ++lang)
        for (int line = 0; line < texts::kLicenseLines; ++line)
            EXPECT_STRNE(texts::licenseAgreementLine(lang, line), "") << lang << " " << line;
}

TEST(TextTablesTest, PlaceholdersTakeTheCountsAndTheirWords) {
    struct Case {
        std::string actual;
        const char* expected;
    };
    // The theme functions are given the wins so far and print what is missing from 3: after 2 wins
    // 1 is left, after 1 win 2 are. The other two print their number as it is. English changes
    // "win", "chance" and "time" to the plural from 2 on, so both forms are listed; the Japanese
    // sentences need only one.
    const Case cases[] = {
        {texts::customThemeCountdownText(0, 2), "1 more win to unlock the Custom Theme option!"},
        {texts::customThemeCountdownText(0, 1), "2 more wins to unlock the Custom Theme option!"},
        {texts::customThemeCountdownText(1, 1), "あと2勝で\nカスタム設定アンロック"},
        {texts::customThemeLockedMessage(0, 1),
         "Win 3 Daily Challenges to unlock this feature! 2 wins to go!"},
        {texts::customThemeLockedMessage(1, 2),
         "デイリーチャレンジに\n３勝することで\nアンロックできます。\n　\nあと1勝でアンロック！"},
        {texts::bonusAttemptsMessage(0, 1), "BONUS!\nYou have 1 more chance to try today's challenge."},
        {texts::bonusAttemptsMessage(0, 2), "BONUS!\nYou have 2 more chances to try today's challenge."},
        {texts::bonusAttemptsMessage(1, 2),
         "特別サービス！\n　\n今日はあと2回\nデイリーチャレンジに\n挑戦できます。"},
        {texts::challengeWinsMessage(0, 1), "You've won 1 time on the Daily Challenge"},
        {texts::challengeWinsMessage(0, 4), "You've won 4 times on the Daily Challenge"},
        {texts::challengeWinsMessage(1, 4), "デイリーチャレンジ\n4勝目"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

}  // namespace
