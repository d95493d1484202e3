/*
 * Follows a finished deal into the places that keep its result: the mode's statistics record, the
 * settings, the leaderboards and the achievements. Deals from the fixture's helper go through
 * recordWonDeal, or straight into addWinToRecord where only the record matters. Tests then
 * construct a new StatData to see what was stored, and ask the recording Java side what was
 * posted. Storage lives in a directory of the test's own.
 */
#include "records/won_deal.h"

#include "android/java_bridge.h"
#include "engine/files.h"
#include "engine/key_value_store.h"
#include "recording_java_side.h"
#include "records/settings.h"
#include "records/social_services.h"
#include "records/stat_data.h"
#include "table/score_type.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

namespace {

bool has(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

class WonDealTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep parallel runs apart, and the removal clears what an
        // interrupted run may have left under the same name.
        dir = std::filesystem::temp_directory_path() /
              ("verdanell-won-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        engine::Files::setWritableDir(dir.string());
        engine::KeyValueStore::getInstance().open((dir / "settings.json").string());
        bridge::install(java);
        settings = Settings::getInstance();
        // The settings object is shared between tests, so it is loaded only once the store points
        // at this test's file.
        settings->loadSettings();
    }
    void TearDown() override {
        bridge::install(nullptr);
        std::filesystem::remove_all(dir);
    }
    // Only movesText follows the arguments. The score and time texts are fixed, so a test that
    // finds them later is checking that they were passed on, not formatted. Vegas tests overwrite
    // score afterwards and leave finalScore at 0.
    static WonDeal deal(int finalScore, double ms, int moves) {
        WonDeal d;
        d.finalScore = finalScore;
        d.score = finalScore;
        d.playMs = ms;
        d.moves = moves;
        d.movesText = std::to_string(moves);
        d.finalScoreText = "1,234";
        d.timeText = "1:35";
        return d;
    }

    std::filesystem::path dir;
    Settings* settings = nullptr;
    std::shared_ptr<RecordingJavaSide> java = std::make_shared<RecordingJavaSide>();
};

TEST_F(WonDealTest, AFirstWinCreatesTheModesRecordAndPostsItsBoardsAndAchievements) {
    settings->setNumCardsFlipped(3);  // random deals, standard scoring
    recordWonDeal(deal(7300, 95500.0, 118), nullptr);

    // The record is picked by winnable deals (0 for no, 1 for yes) and by the number of cards
    // flipped, so it has to match the settings above.
    const StatData record(0, 3);
    EXPECT_EQ(record.getWins(), 1);
    EXPECT_EQ(record.getCurrentStreak(), 1);
    EXPECT_EQ(record.getBestStreak(), 1);
    EXPECT_EQ(record.getStandardScores()[0].value, 7300);
    EXPECT_EQ(record.getStandardScores()[0].text, StatData::dateText());
    // A value of -1 marks an empty row; a standard win leaves the Vegas table alone.
    EXPECT_EQ(record.getVegasScores()[0].value, -1);
    EXPECT_FLOAT_EQ(record.getTimes()[0].value, 95500.0f);
    EXPECT_EQ(record.getMoves()[0].value, 118);
    EXPECT_EQ(settings->getTotalWins(), 1);

    // Score, time in milliseconds and moves go to three neighbouring boards.
    const std::vector<std::pair<int, int>> boards = {{9, 7300}, {10, 95500}, {11, 118}};
    EXPECT_EQ(java->scores, boards);
    for (int id : {0, 24, 33, 34, 35, 36, 37, 38, 41, 42, 43, 44, 48, 49, 50, 51, 52})
        EXPECT_TRUE(has(java->achievements, id)) << id;
    // These are ids just past the ones earned: 118 moves, for instance, reaches 38 but not 39.
    for (int id : {1, 25, 39, 45, 47, 53}) EXPECT_FALSE(has(java->achievements, id)) << id;
}

TEST_F(WonDealTest, ALostDealEndsTheStreakButNotTheBest) {
    for (int i = 0; i < 3; ++i) recordWonDeal(deal(1000 + i, 60000, 100), nullptr);
    recordLostDeal(0, 1);
    // Drops what the first three wins posted, so that only the win after the loss is judged. Its
    // streak is 1, which earns 24 and not 25.
    java->achievements.clear();
    recordWonDeal(deal(900, 60000, 100), nullptr);
    const StatData record(0, 1);
    EXPECT_EQ(record.getWins(), 4);
    EXPECT_EQ(record.getCurrentStreak(), 1);
    EXPECT_EQ(record.getBestStreak(), 3);
    EXPECT_TRUE(has(java->achievements, 24));
    EXPECT_FALSE(has(java->achievements, 25));
    // Rows are sorted from the best down: 1002, 1001, 1000, then 900 in the fourth.
    EXPECT_EQ(record.getStandardScores()[0].value, 1002);
    EXPECT_EQ(record.getStandardScores()[3].value, 900);
}

TEST_F(WonDealTest, VegasScoresAndThePot) {
    settings->setScoring(kVegasScore);
    WonDeal lost = deal(0, 60000, 100);
    lost.score = -17;  // a negative Vegas score never enters empty rows
    recordWonDeal(lost, nullptr);
    WonDeal won = deal(0, 60000, 100);
    won.score = 48;
    recordWonDeal(won, nullptr);
    StatData record(0, 1);
    EXPECT_EQ(record.getVegasScores()[0].value, 48);
    EXPECT_EQ(record.getVegasScores()[1].value, -1);
    EXPECT_EQ(record.getStandardScores()[0].value, -1);
    EXPECT_TRUE(has(java->achievements, SocialServices::kWonUnderVegas));
    EXPECT_EQ(settings->getWinnings(), 0);

    // Cumulative: no table entry, the pot kept by the score keeper and the best pot recorded.
    settings->setCumulative(true);
    java->achievements.clear();
    WonDeal pot = deal(0, 60000, 100);
    pot.score = 230;
    settings->setWinnings(230);  // the pot follows the score as the deal is saved
    // The callback writes the same 230 as the line above, so the expected best pot does not depend
    // on when it is called.
    recordWonDeal(pot, [&] { settings->setWinnings(230); });
    record = StatData(0, 1);
    EXPECT_EQ(record.getBestCumulative(), 230);
    EXPECT_EQ(record.getVegasScores()[1].value, -1);
    EXPECT_TRUE(has(java->achievements, 56));
    EXPECT_FALSE(has(java->achievements, 57));
}

TEST_F(WonDealTest, ATimeTheClockCannotGiveStaysOutOfTheTable) {
    for (double ms : {std::numeric_limits<double>::infinity(), std::nan(""), -5.0}) {
        StatData record(0, 1);
        addWinToRecord(record, deal(100, ms, 90), kStandardScore, false, 0, "1/2/2026");
        EXPECT_EQ(record.getTimes()[0].value, -1.0f) << ms;
        EXPECT_EQ(record.getMoves()[0].value, 90) << ms;
        // The record must also survive a round trip through its text form, so no unusable time may
        // end up in it.
        ASSERT_TRUE(StatData::parse(0, 1, record.serialize())) << ms;
    }
}

TEST_F(WonDealTest, ADailyWinClosesTheDayAndTouchesNoRecord) {
    settings->setWinnable(true);
    // An ordinary win comes first, so the record compared below has contents and the total of 1
    // shows that the daily win was not added.
    recordWonDeal(deal(500, 60000, 100), nullptr);
    const StatData before(1, 1);
    java->scores.clear();
    settings->setChallengeMode(true);
    settings->setNoobCounter(1);
    recordWonDeal(deal(8123, 95000.7, 97), nullptr);
    EXPECT_EQ(settings->getNumChallengesWon(), 1);
    EXPECT_EQ(settings->getTotalWins(), 1);
    EXPECT_EQ(settings->getNoobCounter(), Settings::kDayDone);
    EXPECT_EQ(settings->getDailyMoves(), "97");
    EXPECT_EQ(settings->getDailyScore(), "1,234");
    EXPECT_EQ(settings->getDailyTime(), "1:35");
    // Boards take whole milliseconds, so 95000.7 is posted as 95000.
    const std::vector<std::pair<int, int>> boards = {{12, 8123}, {13, 95000}, {14, 97}};
    EXPECT_EQ(java->scores, boards);
    // Comparing the whole serialized text catches a change in any stored field.
    EXPECT_EQ(StatData(1, 1).serialize(), before.serialize());
}

}  // namespace
