#include "game/solitaire.h"

#include "records/settings.h"
#include "shell/popup_type.h"

namespace {

// Players with more wins than this get one attempt a day, the others three.
constexpr int kBeginnerWins = 2;
// Attempts given up before the day closes for a beginner.
constexpr int kBeginnerAttempts = 2;

}  // namespace

// The home screen's daily-challenge button.
void Solitaire::challengePushed() {
    Settings* settings = Settings::getInstance();
    // A new day gives new attempts, but only once the last day was closed.
    if (!settings->isChallengeFinishedToday() && settings->getNoobCounter() == Settings::kDayDone) {
        settings->setNoobCounter(0);
        settings->saveSettings();
    }
    const bool done = settings->isChallengeFinishedToday() &&
                      (settings->getNumChallengesWon() > kBeginnerWins || settings->getNoobCounter() > kBeginnerAttempts);
    createYesNoPopup(done ? kPopupChallengePlayed : kPopupChallengeIntro);
}
