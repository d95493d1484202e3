/*
 * Checks which achievements get posted, how a daily board answer is turned into rows, and which
 * board numbers each mode starts from. A recording object takes the Java side's place on the
 * bridge: tests give it answers to return, or read back the ids posted to it. The service is a
 * singleton that outlives a test, so its data is cleared in front of each one.
 */
#include "records/social_services.h"

#include "android/java_bridge.h"
#include "recording_java_side.h"

#include <gtest/gtest.h>
#include <memory>
#include <numeric>

namespace {

// Both ends are included: ids(24, 27) is 24, 25, 26, 27. A last below first - 1 would wrap to a
// huge size.
std::vector<int> ids(int first, int last) {
    std::vector<int> out(static_cast<std::size_t>(last - first + 1));
    std::iota(out.begin(), out.end(), first);
    return out;
}

class SocialServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        bridge::install(java);
        SocialServices::getInstance()->clearData();
    }
    void TearDown() override { bridge::install(nullptr); }
    std::shared_ptr<RecordingJavaSide> java = std::make_shared<RecordingJavaSide>();
};

TEST_F(SocialServicesTest, EachTypePostsTheAchievementsUpToTheFirstThresholdMissed) {
    using S = SocialServices;
    // Ids run on from one type to the next, and a list starts at its type's first id. With 135
    // moves only 35 and 36 are posted, while 95 gets as far as 40.
    const struct {
        int value, type;
        std::vector<int> posted;
    } cases[] = {
        {1, S::kTotalWins, {0}},
        {0, S::kTotalWins, {}},
        {12, S::kTotalWins, ids(0, 5)},
        {1000, S::kTotalGames, ids(12, 23)},
        {4, S::kWinningStreak, ids(24, 27)},
        {100, S::kWinningStreak, ids(24, 32)},
        {95, S::kWonDealMoves, ids(35, 40)},  // fewer moves is better
        {135, S::kWonDealMoves, ids(35, 36)},
        {151, S::kWonDealMoves, {}},
        {55, S::kWonDealSeconds, ids(41, 46)},
        {180, S::kWonDealSeconds, ids(41, 42)},
        {7999, S::kStandardFinalScore, ids(48, 52)},
        {500, S::kVegasPot, ids(54, 59)},
        {-52, S::kVegasPot, {}},
        {5, 7, {}},  // no such type
    };
    for (const auto& c : cases) {
        java->achievements.clear();
        S::checkAchievements(c.value, c.type);
        EXPECT_EQ(java->achievements, c.posted) << "value " << c.value << " type " << c.type;
    }
}

TEST_F(SocialServicesTest, TheDailyBoardReadsOnlyWholeRows) {
    SocialServices* s = SocialServices::getInstance();
    // An answer holds the player's rank first and score third, then rows of three strings. Eight
    // strings are therefore one whole row with two left over. A rank too big for int is held at
    // the largest int, and a missing one reads as -1.
    const struct {
        std::vector<std::string> answer;
        int myRank;
        std::string myScore;
        std::size_t rows;
    } cases[] = {
        {{"4", "", "1,200"}, 4, "1,200", 0},
        {{"4", "", "1,200", "1"}, 4, "1,200", 0},  // part of a row: dropped
        {{"4", "", "1,200", "1", "Ana"}, 4, "1,200", 0},
        {{"4", "", "1,200", "1", "Ana", "2,500"}, 4, "1,200", 1},
        {{"-1", "", "", "1", "Ana", "2,500", "2", "Bo"}, -1, "", 1},
        {{"99999999999", "x"}, 2147483647, "", 0},  // no score element
        {{}, -1, "", 0},
    };
    for (const auto& c : cases) {
        java->dailyAnswer = c.answer;
        SocialServices::loadDailyScores(SocialServices::kDailyScoreBoard);
        EXPECT_TRUE(s->getDataLoaded());
        // The answer sizes all differ, so the size tells which case failed.
        EXPECT_EQ(s->getMyRank(), c.myRank) << c.answer.size();
        EXPECT_EQ(s->getMyScore(), c.myScore) << c.answer.size();
        ASSERT_EQ(s->getEntryList().size(), c.rows) << c.answer.size();
    }
    java->dailyAnswer = std::vector<std::string>{"2", "", "900", "1", "Ana", "2,500", "2", "Me", "900"};
    SocialServices::loadDailyScores(SocialServices::kDailyTimeBoard);
    const auto rows = s->getEntryList();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].name, "Me");
    EXPECT_EQ(rows[1].rank, 2);
    EXPECT_EQ(rows[1].score, "900");

    // A call the Java side cannot make leaves the rows as they were.
    java->dailyAnswer.reset();
    // A reset optional is not an empty answer: the {} case above gave zero rows, this one keeps
    // two.
    SocialServices::loadDailyScores(SocialServices::kDailyTimeBoard);
    EXPECT_EQ(s->getEntryList().size(), 2u);
}

TEST_F(SocialServicesTest, ModeBoards) {
    // Bases lie three apart, leaving room for a score, a time and a moves board.
    EXPECT_EQ(SocialServices::modeBoardBase(1, false), 0);
    EXPECT_EQ(SocialServices::modeBoardBase(1, true), 3);
    EXPECT_EQ(SocialServices::modeBoardBase(3, false), 6);
    EXPECT_EQ(SocialServices::modeBoardBase(3, true), 9);
}

}  // namespace
