// The play clock counts only while the table is in play: not under the pause
// screen, not under a popup, not twice stopped and counted in between.
#include "table_fixture.h"

#include "engine/clock.h"
#include "records/header.h"
#include "records/settings.h"
#include "shell/popup_type.h"
#include "shell/yes_or_no.h"

#include <functional>

namespace {

class PlayClockTest : public TableTest {
protected:
    // A deal with its first move made, so the clock runs.
    void startDeal(bool challenge) {
        Settings::getInstance()->setChallengeMode(false);
        game->switchState(Solitaire::kHome, true);
        Settings::getInstance()->setChallengeMode(challenge);
        game->restartGame(false);
        game->setFirstMove(true);
        game->tapDeck();
        ASSERT_EQ(moves(), 1);
        ASSERT_EQ(game->getCurrState(), Solitaire::kGame);
        ASSERT_FALSE(game->getHeader()->isPaused());
    }
    static void wait(double ms) { engine::Clock::advance(ms); }
    double played() const { return game->getHeader()->getTimeDiff(); }
};

TEST_F(PlayClockTest, OnlyTimeOnTheTableInPlayCounts) {
    struct Case {
        const char* what;
        bool challenge;
        std::function<void()> away;  // starts in play, ends in play; in play only where it says
        double inPlayMs;
    };
    const Case cases[] = {
        {"no more moves, then the background, play on, resume", false,
         [this] {
             game->createYesNoPopup(kPopupNoMoreMoves);
             wait(10000);
             game->pause();  // the app goes to the background
             wait(20000);
             game->getPopup()->noPushed();  // play on: still paused
             wait(5000);
             game->pause();  // resume
         },
         0},
        {"no more moves in the challenge, new game asks to give up, no", true,
         [this] {
             game->createYesNoPopup(kPopupNoMoreMoves);
             wait(10000);
             game->getPopup()->yesPushed();
             ASSERT_EQ(game->getRequestedPopup(), kPopupQuitChallenge);
             wait(20000);
             game->getPopup()->noPushed();
         },
         0},
        {"the auto-complete offer declined", false,
         [this] {
             game->createYesNoPopup(kPopupAutoComplete);
             wait(7000);
             game->getPopup()->noPushed();
         },
         0},
        {"the pause screen twice, with play between", false,
         [this] {
             game->pause();
             wait(15000);
             game->pause();
             wait(4000);
             game->pause();
             if (!game->getPaused()) game->pause();  // the background while paused
             wait(15000);
             game->pause();
         },
         4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startDeal(c.challenge);
        wait(2000);
        c.away();
        ASSERT_EQ(game->getCurrState(), Solitaire::kGame);
        EXPECT_EQ(game->getRequestedPopup(), -1);
        wait(3000);
        EXPECT_NEAR(played(), 2000 + c.inPlayMs + 3000, 1);
    }
}

}  // namespace
