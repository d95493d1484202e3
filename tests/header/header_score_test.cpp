#include "header_fixture.h"
#include "records/result_texts.h"
#include "records/stat_data.h"
#include "records/utilities.h"

using headertest::HeaderTest;

namespace {

Settings* settings() { return Settings::getInstance(); }

}  // namespace

TEST_F(HeaderTest, ANewStandardDealShowsZeroAndItsClockStartsAtTheFirstMove) {
    auto h = makeHeader();
    h->reset();
    EXPECT_EQ(textOf(h->getScoreString()), "0");
    EXPECT_EQ(textOf(h->getMoveString()), "0");
    EXPECT_EQ(textOf(h->getTimeString()), "0:00");

    frames(h, 300);  // 5 s of looking at the table
    EXPECT_EQ(textOf(h->getTimeString()), "0:00");
    EXPECT_NEAR(h->getTimeDiff(), 0, 20);

    h->updateMoves(1, true);
    EXPECT_EQ(owner_.saves, 1);
    frames(h, 185);  // a little over 3 s after the move
    EXPECT_EQ(textOf(h->getTimeString()), "0:03");
    EXPECT_NEAR(h->getTimeDiff(), 3083, 20);
    EXPECT_EQ(h->getTime(), h->getTimeDiff());
}

TEST_F(HeaderTest, StandardPlayLosesTwoPointsAfterEleventhAndTwentyFirstSecondButNotForPauses) {
    auto h = makeHeader();
    h->reset();
    h->updateScore(10, 0);
    h->updateMoves(1, true);  // the clock starts here, at 0 ms

    const std::pair<double, int> steps[] = {{10999, 10}, {11000, 8}, {11500, 8}, {20999, 8},
                                            {21000, 6},  {30999, 6}, {31000, 4}};
    for (auto [at, score] : steps) {
        frameAt(h, at);
        EXPECT_EQ(h->getScore(), score) << "at " << at << " ms";
    }
    // 30 s in the pause screen do not count.
    h->pause();
    frameAt(h, 61000);
    h->resume();
    frameAt(h, 61000 + 9999);
    EXPECT_EQ(h->getScore(), 4);
    frameAt(h, 61000 + 10000);
    EXPECT_EQ(h->getScore(), 2);
    // Nor does the penalty go below 0.
    frameAt(h, 61000 + 20000);
    frameAt(h, 61000 + 30000);
    EXPECT_EQ(h->getScore(), 0);
    EXPECT_EQ(textOf(h->getScoreString()), "0");
}

TEST_F(HeaderTest, TheClockStopsOutsideTheGameStateAndAfterTheWin) {
    auto h = makeHeader();
    h->reset();
    h->updateMoves(1, true);
    owner_.state = 2;
    frameAt(h, 30000);
    EXPECT_EQ(h->getTime(), 0);
    EXPECT_EQ(h->getScore(), 0);
    owner_.state = 1;
    frameAt(h, 30500);
    EXPECT_EQ(textOf(h->getTimeString()), "0:30");

    h->finishGame();
    frameAt(h, 90000);
    EXPECT_EQ(textOf(h->getTimeString()), "0:30");
    EXPECT_EQ(h->getTimeDiff(), 30500);
    EXPECT_TRUE(h->isFinished());
    h->reset();
    EXPECT_FALSE(h->isFinished());
    EXPECT_FALSE(h->isPaused());
}

TEST_F(HeaderTest, AClockPausedBeforeTheFirstMoveReadsZero) {
    auto h = makeHeader();
    h->reset();
    h->pause();  // a popup over a fresh deal
    frames(h, 120);
    EXPECT_EQ(h->getTimeDiff(), 0);
    h->resume();
    h->updateMoves(1, true);
    frames(h, 60);
    EXPECT_NEAR(h->getTimeDiff(), 1000, 20);
}

// The game sleeps between frames when nothing moves: no frame runs between
// the deal and its first move, and the clock's next moment is its next second.
TEST_F(HeaderTest, TheClockStartsAtTheFirstMoveAfterAnySpellWithoutFramesAndWakesEachSecond) {
    auto h = makeHeader();
    h->reset();
    EXPECT_EQ(h->secondsUntilUpdateMatters(), engine::kNoDeadline) << "the clock waits for the first move";
    engine::Clock::advance(60000);  // a minute of looking at the table, no frame
    EXPECT_EQ(h->getTimeDiff(), 0);
    h->updateMoves(1, true);
    EXPECT_EQ(h->getTimeDiff(), 0);
    EXPECT_DOUBLE_EQ(h->secondsUntilUpdateMatters(), 1.0);

    engine::Clock::advance(2500);
    EXPECT_DOUBLE_EQ(h->secondsUntilUpdateMatters(), 0.5);
    engine::Clock::advance(500);  // asleep until then
    h->update(3);
    EXPECT_EQ(textOf(h->getTimeString()), "0:03");
    EXPECT_DOUBLE_EQ(h->secondsUntilUpdateMatters(), 1.0);

    // No moment while the clock stands still.
    owner_.state = 2;
    EXPECT_EQ(h->secondsUntilUpdateMatters(), engine::kNoDeadline) << "outside the game state";
    owner_.state = 1;
    h->pause();
    EXPECT_EQ(h->secondsUntilUpdateMatters(), engine::kNoDeadline) << "paused";
    h->resume();
    settings()->setTimerOn(false);
    EXPECT_EQ(h->secondsUntilUpdateMatters(), engine::kNoDeadline) << "timer hidden";
    settings()->setTimerOn(true);
    h->finishGame();
    EXPECT_EQ(h->secondsUntilUpdateMatters(), engine::kNoDeadline) << "won";
}

TEST_F(HeaderTest, AWinAfterTwentySecondsEarnsTheTimeBonus) {
    struct Case {
        double playedMs;
        bool timerShown;
        int finalScore;
    };
    const Case cases[] = {
        {19999, true, 100},          // 19 s: no bonus
        {20000, true, 100 + 35000},  // 700000 / 20
        {100900, true, 100 + 7000},  // whole seconds only
        {100000, false, 100},        // timer hidden: the deal is untimed
    };
    for (const Case& c : cases) {
        settings()->setTimerOn(c.timerShown);
        auto h = makeHeader();
        h->reset();
        h->updateScore(100, 0);
        h->updateMoves(1, true);
        h->setTime(c.playedMs);  // what the last frame measured
        h->finishGame();
        EXPECT_EQ(h->getFinalScore(), c.finalScore) << c.playedMs << " ms, timer " << c.timerShown;
        EXPECT_EQ(h->getScore(), 100);
        EXPECT_EQ(resultFinalScoreText(*h), Utilities::convertScore(c.finalScore));
        h->removeFromParent();
    }
}

TEST_F(HeaderTest, VegasDealsCostFiftyTwoAndMayStayNegative) {
    settings()->setScoring(1);
    auto h = makeHeader();
    h->setFinalScore(777);
    h->reset();
    EXPECT_EQ(h->getScore(), -52);
    EXPECT_EQ(textOf(h->getScoreString()), "$-52");
    EXPECT_EQ(h->getFloatingDelta(), nullptr);  // the charge is silent

    h->updateScore(5, 0);  // a card to a foundation
    EXPECT_EQ(textOf(h->getScoreString()), "$-47");
    h->updateScore(-5, 0);  // and back
    EXPECT_EQ(textOf(h->getScoreString()), "$-52");

    h->updateMoves(1, true);
    frameAt(h, 60000);  // no time penalty under Vegas
    EXPECT_EQ(h->getScore(), -52);
    h->finishGame();
    EXPECT_EQ(h->getFinalScore(), 777);  // Vegas leaves it alone
    EXPECT_EQ(resultFinalScoreText(*h), "$-52");

    // Without cumulative scoring the next deal starts at -52 again.
    h->updateScore(60, 0);
    h->reset();
    EXPECT_EQ(h->getScore(), -52);
}

TEST_F(HeaderTest, CumulativeVegasCarriesThePotAndKeepsTheBestInTheRecord) {
    settings()->setScoring(1);
    settings()->setCumulative(true);
    settings()->setWinnings(30);
    auto h = makeHeader();
    h->reset();
    EXPECT_EQ(textOf(h->getScoreString()), "$-22");
    for (int card = 0; card < 10; ++card) h->updateScore(5, 0);
    h->saveCumulativeScore();
    EXPECT_EQ(settings()->getWinnings(), 28);
    EXPECT_EQ(StatData(0, 1).getBestCumulative(), 28);

    // A lower pot leaves the best alone.
    h->updateScore(-5, 0);
    h->saveCumulativeScore();
    EXPECT_EQ(settings()->getWinnings(), 23);
    EXPECT_EQ(StatData(0, 1).getBestCumulative(), 28);
    h->reset();
    EXPECT_EQ(h->getScore(), 23 - 52);

    // Leaving cumulative Vegas empties the pot; the best stays a best.
    settings()->setCumulative(false);
    h->saveCumulativeScore();
    EXPECT_EQ(settings()->getWinnings(), 0);
    EXPECT_EQ(StatData(0, 1).getBestCumulative(), 28);
    // The record of the other modes is not touched.
    EXPECT_EQ(StatData(0, 3).getBestCumulative(), StatData::kEmptyBestCumulative);
}

TEST_F(HeaderTest, ScoreEventsFollowTheScoreType) {
    struct Case {
        int type;
        int delta, shown;
        int expectedScore;
        const char* label;
        const char* floating;  // nullptr: none
    };
    const Case cases[] = {
        {0, 10, 0, 10, "10", "+10"},
        {0, 5, 15, 5, "5", "+15"},   // a move to a foundation that turned a card up
        {0, -15, 0, 0, "0", "-15"},  // never below 0
        {0, -100, 0, 0, "0", "-100"},
        {1, -5, 0, -5, "$-5", "-5"},
        {2, 10, 0, 10, "", nullptr},  // type none keeps a score but shows nothing
        {2, -100, 0, 0, "", nullptr},
    };
    for (const Case& c : cases) {
        settings()->setScoring(c.type);
        auto h = makeHeader();
        h->setScore(0);
        h->updateScore(c.delta, c.shown);
        EXPECT_EQ(h->getScore(), c.expectedScore) << c.type << " " << c.delta;
        EXPECT_EQ(textOf(h->getScoreString()), c.label) << c.type << " " << c.delta;
        if (c.floating) {
            ASSERT_NE(h->getFloatingDelta(), nullptr);
            EXPECT_EQ(textOf(h->getFloatingDelta()), c.floating);
        } else {
            EXPECT_EQ(h->getFloatingDelta(), nullptr);
        }
        h->removeFromParent();
    }
}

TEST_F(HeaderTest, MovesStopAt9999AndOnlyAMoveThatAsksSaves) {
    auto h = makeHeader();
    h->reset();
    h->updateMoves(1, false);
    EXPECT_EQ(owner_.saves, 0);
    for (int i = 0; i < 5; ++i) h->updateMoves(1, true);
    EXPECT_EQ(owner_.saves, 5);
    EXPECT_EQ(textOf(h->getMoveString()), "6");

    h->setMoves(9998);
    h->updateMoves(1, false);
    EXPECT_EQ(h->getMoves(), 9999);
    h->updateMoves(1, false);
    EXPECT_EQ(h->getMoves(), 9999);
    EXPECT_EQ(textOf(h->getMoveString()), "9999");

    settings()->setMovesOn(false);
    h->updateMoves(1, false);
    EXPECT_EQ(textOf(h->getMoveString()), "");
}

TEST_F(HeaderTest, ASavedDealComesBackPausedWithItsTimeAndPenaltyStep) {
    auto h = makeHeader();
    h->loadData(120, 9, 7, 65000);
    EXPECT_EQ(h->getRoundScore(), 9);
    EXPECT_EQ(textOf(h->getScoreString()), "120");
    EXPECT_EQ(textOf(h->getMoveString()), "7");
    EXPECT_TRUE(h->isPaused());
    frames(h, 600);  // 10 s in the pause screen
    EXPECT_EQ(h->getTimeDiff(), 65000);

    h->resume();
    const double resumed = engine::Clock::nowMs() - kStart;
    frameAt(h, resumed + 10990);  // 75.99 s of play: the step after 65 s is 75
    EXPECT_EQ(h->getScore(), 120);
    frameAt(h, resumed + 11010);
    EXPECT_EQ(h->getScore(), 118);
    EXPECT_EQ(textOf(h->getTimeString()), "1:16");
}

TEST_F(HeaderTest, ResultTextsLeaveOutWhatIsNotKept) {
    auto h = makeHeader();
    h->reset();
    h->updateScore(1250, 0);
    h->updateMoves(42, false);
    h->updateMoves(0, false);
    engine::Clock::advance(65432);
    h->pause();
    EXPECT_EQ(resultScoreText(*h), "1,250");
    EXPECT_EQ(resultTimeText(*h), "1:05");
    EXPECT_EQ(resultMovesText(*h), "42");

    settings()->setTimerOn(false);
    settings()->setMovesOn(false);
    EXPECT_EQ(resultTimeText(*h), "-");
    EXPECT_EQ(resultMovesText(*h), "-");
    settings()->setScoring(2);
    EXPECT_EQ(resultScoreText(*h), "-");
    EXPECT_EQ(resultFinalScoreText(*h), "-");
}
