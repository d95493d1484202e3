#include "game/solitaire.h"

#include "records/challenge_attempts.h"
#include "records/settings.h"
#include "shell/popup_type.h"

// The home screen's daily-challenge button.
void Solitaire::challengePushed() {
    Settings* settings = Settings::getInstance();
    // A new day gives new attempts, but only once the last day was closed.
    if (!settings->isChallengeFinishedToday() && settings->getNoobCounter() == Settings::kDayDone) {
        settings->setNoobCounter(0);
        settings->saveSettings();
    }
    const bool done =
        settings->isChallengeFinishedToday() &&
        (settings->getNumChallengesWon() > kBeginnerChallengeWins || challengeAttemptsLeft(*settings) == 0);
    createYesNoPopup(done ? kPopupChallengePlayed : kPopupChallengeIntro);
}
