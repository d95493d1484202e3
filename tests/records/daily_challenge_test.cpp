// The daily challenge through the game scene: the home button's popups, the
// attempts of a day, giving up and a new day at 08:00 UTC.
#include "../game/table_fixture.h"

#include "engine/clock.h"
#include "records/header.h"
#include "records/settings.h"
#include "records/utilities.h"
#include "shell/popup_type.h"
#include "shell/yes_or_no.h"

#include <cstdlib>
#include <ctime>
#include <functional>
#include <regex>
#include <vector>

namespace {

// 2026-03-10 (day of the year 68) at 12:00 UTC, and an hour.
constexpr double kNoon = 1773144000000.0;
constexpr double kHour = 3600000.0;
constexpr int kMarch10 = 68;

class DailyChallengeTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        engine::Clock::useVirtual(kNoon);
    }
    // Today's challenge from the home button, then left as the pause screen's home button leaves it.
    void playAndGiveUp() {
        game->challengePushed();
        ASSERT_EQ(game->getRequestedPopup(), kPopupChallengeIntro);
        game->getPopup()->yesPushed();
        ASSERT_TRUE(Settings::getInstance()->getChallengeMode());
        game->createYesNoPopup(kPopupQuitChallenge);
        game->getPopup()->yesPushed();
        EXPECT_EQ(game->getCurrState(), Solitaire::kHome);
        EXPECT_FALSE(Settings::getInstance()->getChallengeMode());
    }
};

TEST_F(DailyChallengeTest, ThreeAttemptsADayThenTheBoardUntilTheNextDayAtEight) {
    Settings* s = Settings::getInstance();
    playAndGiveUp();
    EXPECT_EQ(game->getRequestedPopup(), kPopupBonusAttempts);  // two attempts left
    EXPECT_EQ(s->getNoobCounter(), 1);
    EXPECT_EQ(s->getChallengeFinished(), kMarch10);
    EXPECT_EQ(s->getDailyScore(), "-");
    game->closePopup();
    playAndGiveUp();
    EXPECT_EQ(game->getRequestedPopup(), kPopupBonusAttempts);  // one left
    game->closePopup();
    playAndGiveUp();
    EXPECT_EQ(game->getRequestedPopup(), -1);  // the day is closed without a word
    EXPECT_EQ(s->getNoobCounter(), Settings::kDayDone);

    game->challengePushed();
    EXPECT_EQ(game->getRequestedPopup(), kPopupChallengePlayed);
    game->closePopup();
    // Still the same challenge day at 07:59 UTC the next morning.
    engine::Clock::useVirtual(kNoon + 20 * kHour - 60000);
    game->challengePushed();
    EXPECT_EQ(game->getRequestedPopup(), kPopupChallengePlayed);
    EXPECT_EQ(s->getNoobCounter(), Settings::kDayDone);
    game->closePopup();
    // At 08:00 the day is new, with new attempts.
    engine::Clock::useVirtual(kNoon + 20 * kHour);
    game->challengePushed();
    EXPECT_EQ(game->getRequestedPopup(), kPopupChallengeIntro);
    EXPECT_EQ(s->getNoobCounter(), 0);
}

TEST_F(DailyChallengeTest, AttemptsLeftUnfinishedCarryOverToTheNextDay) {
    Settings* s = Settings::getInstance();
    playAndGiveUp();
    game->closePopup();
    playAndGiveUp();
    game->closePopup();
    // The counter returns to 0 only from a closed day: one attempt today.
    engine::Clock::useVirtual(kNoon + 24 * kHour);
    game->challengePushed();
    EXPECT_EQ(game->getRequestedPopup(), kPopupChallengeIntro);
    EXPECT_EQ(s->getNoobCounter(), 2);
    game->closePopup();
    playAndGiveUp();
    EXPECT_EQ(s->getNoobCounter(), Settings::kDayDone);
    EXPECT_EQ(s->getChallengeFinished(), kMarch10 + 1);
}

TEST_F(DailyChallengeTest, PlayersWithThreeWinsGetOneAttemptAndThenTheBoard) {
    Settings* s = Settings::getInstance();
    s->setNumChallengesWon(3);
    playAndGiveUp();
    game->closePopup();
    game->challengePushed();
    EXPECT_EQ(game->getRequestedPopup(), kPopupChallengePlayed);
    game->getPopup()->yesPushed();
    EXPECT_EQ(game->getCurrState(), Solitaire::kDailyResult);
}

// A year later the same day number is a new challenge.
TEST_F(DailyChallengeTest, TheSameDayOfTheNextYearIsANewChallenge) {
    Settings* s = Settings::getInstance();
    s->setNumChallengesWon(3);
    playAndGiveUp();
    game->closePopup();
    game->challengePushed();
    EXPECT_EQ(game->getRequestedPopup(), kPopupChallengePlayed);
    game->closePopup();
    engine::Clock::useVirtual(kNoon + 365 * 24 * kHour);  // 2027-03-10, day 68 again
    ASSERT_EQ(Utilities::getToday(), kMarch10);
    game->challengePushed();
    EXPECT_EQ(game->getRequestedPopup(), kPopupChallengeIntro);
}

// Won, given up or left through the home screen, a challenge leaves the
// player's scoring, pot, draw, deal type and counters as they were, in memory
// and in the store.
TEST_F(DailyChallengeTest, TheChallengeLeavesThePlayersChoicesAndCountersAsTheyWere) {
    struct Ending {
        const char* name;
        std::function<void()> end;
    };
    const Ending endings[] = {
        {"given up",
         [&] {
             game->createYesNoPopup(kPopupQuitChallenge);
             game->getPopup()->yesPushed();
         }},
        {"left", [&] { game->switchState(Solitaire::kHome, false); }},
        {"won",
         [&] {
             game->updateStats();
             game->switchState(Solitaire::kDailyResult, true);
         }},
    };
    for (const Ending& ending : endings) {
        Settings* s = Settings::getInstance();
        s->setScoring(1);
        s->setNextScoring(1);
        s->setCumulative(true);
        s->setWinnings(77);
        s->setNumCardsFlipped(3);
        s->setWinnable(false);
        s->setTotalGames(9);
        s->setTotalWins(4);
        s->setChallengeFinished(-1);
        s->setNoobCounter(0);
        s->saveSettings();

        game->challengePushed();
        game->getPopup()->yesPushed();
        ASSERT_TRUE(s->getChallengeMode()) << ending.name;
        ASSERT_EQ(s->getScoring(), 0);
        ASSERT_EQ(s->getNumCardsFlipped(), 1);
        tapStockBase();  // a move, saved with the deal
        settle();
        ending.end();
        game->closePopup();

        for (Settings* now : {s, restartSettings()}) {
            EXPECT_FALSE(now->getChallengeMode()) << ending.name;
            EXPECT_EQ(now->getScoring(), 1) << ending.name;
            EXPECT_EQ(now->getNextScoring(), 1) << ending.name;
            EXPECT_TRUE(now->getCumulative()) << ending.name;
            EXPECT_EQ(now->getWinnings(), 77) << ending.name;
            EXPECT_EQ(now->getNumCardsFlipped(), 3) << ending.name;
            EXPECT_FALSE(now->getWinnable()) << ending.name;
            EXPECT_EQ(now->getTotalGames(), 9) << ending.name;
            EXPECT_EQ(now->getTotalWins(), 4) << ending.name;
        }
        // The next deal carries the pot on.
        game->restartGame(false);
        EXPECT_EQ(game->getHeader()->getScore(), 77 - 52) << ending.name;
    }
}

// The deal of the day and its board change together at 08:00 UTC, wherever
// the player is: the local date does not pick the deal.
TEST_F(DailyChallengeTest, OneDayDecidesTheBoardAndTheDealEverywhere) {
    const std::string tzBefore = std::getenv("TZ") ? std::getenv("TZ") : "";
    auto dealAt = [&](double utcMs, const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
        engine::Clock::useVirtual(utcMs);
        Settings::getInstance()->setChallengeMode(true);
        game->restartGame(false);
        Settings::getInstance()->setChallengeMode(false);
        return table().dealRecord;
    };
    const auto march9 = dealAt(kNoon - 24 * kHour, "UTC");
    const auto march10 = dealAt(kNoon, "UTC");
    ASSERT_NE(march9, march10);
    struct Case {
        double utcMs;
        const char* tz;
        int challengeDay;
    };
    const Case cases[] = {
        {kNoon - 5 * kHour, "UTC", kMarch10 - 1},                  // 07:00 UTC: still 9 March's
        {kNoon - 3 * kHour, "UTC", kMarch10},                      // 09:00 UTC
        {kNoon + 8 * kHour, "Asia/Tokyo", kMarch10},               // 11 March 05:00 in Tokyo
        {kNoon - 3 * kHour, "America/Los_Angeles", kMarch10},      // 02:00 there
        {kNoon - 5 * kHour, "America/Los_Angeles", kMarch10 - 1},  // 10 March 00:00 there
    };
    for (const Case& c : cases) {
        const auto deal = dealAt(c.utcMs, c.tz);
        EXPECT_EQ(Utilities::getToday(), c.challengeDay) << c.tz << " " << c.utcMs;
        EXPECT_EQ(deal, c.challengeDay == kMarch10 ? march10 : march9) << c.tz << " " << c.utcMs;
    }
    if (tzBefore.empty())
        unsetenv("TZ");
    else
        setenv("TZ", tzBefore.c_str(), 1);
    tzset();
}

// Whatever popup 14 promises after an attempt, the button then gives: as many
// further attempts as it said, and the board once none remain.
TEST_F(DailyChallengeTest, TheAttemptsPromisedAreTheAttemptsGiven) {
    struct Case {
        int wins;
        int attempts;
    };
    for (const Case& c : {Case{0, 3}, Case{2, 3}, Case{3, 1}, Case{7, 1}}) {
        SCOPED_TRACE("wins " + std::to_string(c.wins));
        Settings* s = Settings::getInstance();
        s->setNumChallengesWon(c.wins);
        s->setNoobCounter(0);
        s->setChallengeFinished(-1);
        int played = 0;
        std::vector<int> promised;
        for (;;) {
            game->challengePushed();
            if (game->getRequestedPopup() != kPopupChallengeIntro) break;
            game->closePopup();
            playAndGiveUp();
            ++played;
            if (game->getRequestedPopup() == kPopupBonusAttempts) {
                std::smatch left;
                const std::string message = game->getPopup()->getMessage();
                ASSERT_TRUE(std::regex_search(message, left, std::regex("(\\d+) more chance"))) << message;
                promised.push_back(std::stoi(left[1]));
                game->closePopup();
            }
            ASSERT_LE(played, 3);
        }
        EXPECT_EQ(game->getRequestedPopup(), kPopupChallengePlayed);
        game->closePopup();
        EXPECT_EQ(played, c.attempts);
        std::vector<int> expected;
        for (int left = c.attempts - 1; left > 0; --left) expected.push_back(left);
        EXPECT_EQ(promised, expected);
        EXPECT_EQ(s->getNoobCounter(), Settings::kDayDone);
    }
}

}  // namespace
