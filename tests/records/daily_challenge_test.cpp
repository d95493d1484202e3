// The daily challenge through the game scene: the home button's popups, the
// attempts of a day, giving up and a new day at 08:00 UTC.
#include "../game/table_fixture.h"

#include "engine/clock.h"
#include "records/settings.h"
#include "records/utilities.h"
#include "shell/popup_type.h"
#include "shell/yes_or_no.h"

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
