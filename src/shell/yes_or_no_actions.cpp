/*
 * Carries out the answer to a popup. Each handler closes the popup, acts through the owner, the
 * settings or a web page according to the type, and ends with a sound if sound is on, except after
 * the challenge intro. Some answers lead to another question: liking the game leads to rating it,
 * and disliking it or refusing to rate leads to feedback.
 */
#include "android/java_bridge.h"
#include "records/settings.h"
#include "records/utilities.h"
#include "shell/links.h"
#include "shell/yes_or_no.h"
#include "sound/facade/dnsound_manager.h"

namespace {

// What today's daily numbers read once the challenge is given up.
constexpr const char* kNoDailyValue = "-";

void playIfSoundOn(GameSound sound) {
    if (Settings::getInstance()->getSoundOn()) DNSoundManager::getInstance()->play(sound);
}

}  // namespace

// The strings match the callback names the layouts give their buttons, so a handler's name has to
// change in both places.
const char* YesOrNo::firstChoice() const {
    switch (type_) {
    case kPopupRedeal:
    case kPopupReplay:
    case kPopupGoHome:
    case kPopupNoMoreMoves:
    case kPopupQuitChallenge: return "noPushed";
    default: return "yesPushed";
    }
}

void YesOrNo::yesPushed() {
    // Closing comes first because some branches open a follow-up popup, which a later close would
    // take down.
    owner_->closePopup();
    Settings* settings = Settings::getInstance();
    const int lang = Settings::getLang();
    switch (type_) {
    case kPopupRedeal: owner_->restartGame(false); break;
    case kPopupReplay: owner_->restartGame(true); break;
    case kPopupAutoComplete: owner_->setAutoWinMode(WindowOwner::kAutoWinRunning); break;
    case kPopupGoHome: owner_->switchState(WindowOwner::kHome, false); break;
    case kPopupNoMoreMoves:
        // In a challenge, yes doesn't deal again at once: it asks whether to quit, and only a yes
        // there gives the day up.
        if (settings->getChallengeMode())
            owner_->createYesNoPopup(kPopupQuitChallenge);
        else
            owner_->restartGame(false);
        break;
    case kPopupLikeGame:
        owner_->createYesNoPopup(kPopupRateApp);
        settings->setLikesGame(Settings::kAnswerYes);
        settings->saveSettings();
        break;
    case kPopupRateApp:
        settings->setVotedGame(Settings::kAnswerYes);
        // Saved before the store page opens, as that can send the app to the background.
        settings->saveSettings();
        bridge::openURL(links::storePage());
        break;
    case kPopupFeedback: bridge::openURL(links::supportPage()); break;
    case kPopupChallengeIntro:
        settings->setPlayedOneChallenge(true);
        // Set before restartGame, so the new deal starts with challenge mode already on.
        settings->setChallengeMode(true);
        settings->saveSettings();
        DNSoundManager::getInstance()->play(GameSound::kDealStart);
        owner_->restartGame(false);
        break;
    case kPopupChallengePlayed: owner_->switchState(WindowOwner::kDailyResult, true); break;
    case kPopupQuitChallenge:
        settings->setDailyTime(kNoDailyValue);
        settings->setDailyMoves(kNoDailyValue);
        settings->setDailyScore(kNoDailyValue);
        // Giving up also marks today's challenge finished, with dashes in place of its results.
        settings->setChallengeFinishedToday();
        settings->saveSettings();
        owner_->switchState(WindowOwner::kHome, false);
        break;
    case kPopupNews:
        // The owner gives no link when the news's one is not a web address.
        if (const std::string link = owner_->getNewsLink(lang); !link.empty()) bridge::openURL(link);
        break;
    default: break;
    }
    // The intro's branch has already played its own sound.
    if (type_ == kPopupChallengeIntro) return;
    playIfSoundOn(type_ == kPopupNoMoreMoves ? GameSound::kDealStart : GameSound::kTap);
}

void YesOrNo::noPushed() {
    owner_->closePopup();
    Settings* settings = Settings::getInstance();
    switch (type_) {
    case kPopupAutoComplete:
        owner_->setAutoWinMode(WindowOwner::kAutoWinDeclined);
        owner_->setHintTimer(Utilities::getTimeTick());
        break;
    case kPopupNoMoreMoves: owner_->resumeClock(); break;
    case kPopupLikeGame:
        owner_->createYesNoPopup(kPopupFeedback);
        settings->setLikesGame(Settings::kAnswerNo);
        settings->saveSettings();
        break;
    case kPopupRateApp:
        owner_->createYesNoPopup(kPopupFeedback);
        settings->setVotedGame(Settings::kAnswerNo);
        settings->saveSettings();
        break;
    // A one-button dialog wires OK to noPushed, so this is the new theme notice's OK and opens the
    // style state.
    case kPopupNewTheme: owner_->switchState(WindowOwner::kStyle, false); break;
    default: break;
    }
    playIfSoundOn(GameSound::kBack);
}

// Only the rating dialog has this third button; putting it off saves no answer, so the stored vote
// stays as it was.
void YesOrNo::otherPushed() {
    owner_->closePopup();
    playIfSoundOn(GameSound::kBack);
}
