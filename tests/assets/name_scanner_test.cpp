// The scanner itself, on a small sample of game code, against a fixed set of names.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "name_scanner.h"

namespace {

// Serves both as the names to resolve against and as the frame names for the near-miss check.
const std::set<std::string> kNames = {
    "card_front",        "card_back",      "card_glow",        "club_large",       "black_ace",
    "UIWindow",          "undoButton",     "dailyChallenge0",  "dailyChallenge16", "cards_classic.plist",
    "cards_classic.png", "bg_classic.png", "fonts/GenBasR.ttf"};

// A missing fixture reads as empty text, which yields no references and so fails the comparison
// with the expected map.
std::string readFixture() {
    std::ifstream f(std::string(VERDANELL_TEST_FIXTURES) + "/scan_sample.cc.txt");
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

}  // namespace

TEST(NameScanner, FindsUsesAndTellsWhichResolve) {
    const auto refs = scanSource("scan_sample.cc", readFixture(), kNames);
    std::map<std::string, bool> found;  // shown text -> resolves
    // Uses with the same text share one entry, so the map shows which texts were found, not how
    // often.
    for (const auto& r : refs) found[r.text] = resolves(r, kNames);

    // The keys repeat the text scanSource builds, with its quotes, " + ..." for unknown operands
    // and the near-miss hint. Whole maps are compared, so an extra reference fails the test just
    // as a lost one does.
    const std::map<std::string, bool> expected = {
        {"\"card_front\"", true},
        {"\"card_back\"", true},
        {"\"_large\"", true},  // std::string(suit) + "_large"
        {"\"card_bakc\"", false},
        {"\"cards_\" + ... + \".plist\"", true},
        {"\"cards_\" + ... + \".png\"", true},
        {"\"bg_\" + ... + \"Portrait.png\"", false},
        {"\"dailyChallenge%d\"", true},
        {"\"assets/fonts/GenBasR.ttf\"", true},
        {"\"assets/fonts/DFPMaruGothicP-W4.ttf\"", false},
        {"\"undobutton\"", false},  // a frame call with a name in the wrong case
        {"\"UIWindow\"", true},
        {"\"card_glw\" (did you mean \"card_glow\"?)", false},
    };
    EXPECT_EQ(found, expected);
}

TEST(NameScanner, IgnoresCommentsIncludesAndPlainText) {
    const auto refs = scanSource("x.cc", readFixture(), kNames);
    for (const auto& r : refs) {
        // Searching for a substring also catches the word inside a longer chain.
        EXPECT_EQ(r.text.find("missing_in_comment"), std::string::npos);
        EXPECT_EQ(r.text.find("not_an_asset"), std::string::npos);
        EXPECT_EQ(r.text.find("SCORE"), std::string::npos);
        EXPECT_EQ(r.text.find("CHALLENGE_MODE"), std::string::npos);
        EXPECT_EQ(r.text.find("Draw 1"), std::string::npos);
    }
}

TEST(NameScanner, ReportsTheLineOfEachUse) {
    const auto refs = scanSource(
        "x.cc", "int a;\nauto s = Sprite::createWithSpriteFrameName(\n  \"card_back\");\n", kNames);
    // The size is asserted first because the next line indexes the list.
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs[0].line, 3);
}
