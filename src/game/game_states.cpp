/*
 * Moves the game layer between its screens and starts, pauses, ends and records deals. switchState
 * does the work for all of them: it drops the old window, runs the steps of the new state and only
 * then updates prevState_ and currState_. pause and switchState call each other, with paused_
 * deciding when that stops. restartGame settles the old deal first, then clears the table and has
 * dealDeck and placeCards set up the new one.
 */
#include "game/solitaire.h"

#include "engine/files.h"
#include "game/saved_game.h"
#include "records/challenge_attempts.h"
#include "records/header.h"
#include "records/settings.h"
#include "records/utilities.h"
#include "records/won_deal.h"
#include "shell/custom_menu.h"
#include "shell/daily_result.h"
#include "shell/footer.h"
#include "shell/help_menu.h"
#include "shell/home_menu.h"
#include "shell/pause_screen.h"
#include "shell/popup_type.h"
#include "shell/result.h"
#include "shell/settings_screen.h"
#include "shell/stats_menu.h"
#include "shell/style_menu.h"
#include "sound/facade/dnsound_manager.h"
#include "table/score_type.h"
#include "text/text_tables.h"

// Screens are states of the one game layer; a switch replaces the open window.
void Solitaire::switchState(State state, bool quiet) {
    const int lang = Settings::getLang();
    if (openWindow_) {
        if (openWindow_->getParent()) openWindow_->removeFromParent();
        openWindow_.reset();
    }
    if (dealCover_ && dealCover_->getParent()) {
        dealCover_->removeFromParent();
        dealCover_.reset();
    }
    header_->setVisible(true);
    footer_->show();

    Settings* settings = Settings::getInstance();
    // Sounds are played only for values of 0 and up, at the end, so a state that wants silence or
    // plays its own sets this.
    constexpr int kNoSound = -1;
    int closingSound = quiet ? kNoSound : static_cast<int>(GameSound::kTap);
    switch (state) {
    case kHome:
        header_->setVisible(false);
        deleteGame();
        openWindow_ = HomeMenu::create(this);
        header_->showTitle(true);
        if (settings->getChallengeMode()) {
            if (backdrop_) backdrop_->removeAllChildren();
            settings->setChallengeMode(false);
            // The attempt just left is counted before the attempts remaining are asked for below.
            settings->setNoobCounter(settings->getNoobCounter() + 1);
            settings->saveSettings();
            // Popup 14 only while attempts remain: a player with one attempt a
            // day has none left after leaving it.
            if (challengeAttemptsLeft(*settings) == 0) {
                settings->setNoobCounter(Settings::kDayDone);
                settings->setChallengeFinishedToday();
                settings->saveSettings();
            } else {
                createYesNoPopup(kPopupBonusAttempts);
            }
        }
        if (!openWindow_) scheduleNewsCheck();
        closingSound = kNoSound;
        break;
    case kGame:
        footer_->hide();
        // Entering the game while paused resumes it through pause(), which clears paused_ and
        // calls switchState(kGame) once more. That inner call finds paused_ false and goes no
        // deeper.
        if (paused_) pause();
        hintTimer_ = Utilities::getTimeTick();
        header_->showTitle(false);
        closingSound = kNoSound;
        break;
    case kPause:
        openWindow_ = PauseScreen::create(this);
        header_->setTitle(texts::text(lang, *windowTitle(state)), true);
        break;
    case kStats:
        openWindow_ = StatsMenu::create(this);
        header_->setTitle(texts::text(lang, *windowTitle(state)), true);
        break;
    case kSettings:
        openWindow_ = SettingsScreen::create(this);
        header_->setTitle(texts::text(lang, *windowTitle(state)), true);
        break;
    case kHelp:
        openWindow_ = HelpMenu::create(this);
        header_->setTitle(texts::text(lang, *windowTitle(state)), true);
        break;
    case kStyle:
        openWindow_ = StyleMenu::create(this);
        header_->setTitle(texts::text(lang, *windowTitle(state)), true);
        break;
    case kCustomTheme:
        openWindow_ = CustomMenu::create(this);
        header_->setTitle(texts::text(lang, *windowTitle(state)), true);
        break;
    case kVictory:
        // The header must be finished first, since updateStats reads the final score and playing
        // time from it.
        header_->finishGame();
        // A deal the demo played is recorded on its own path and does not reach the player's win
        // statistics through updateStats.
        if (demoPlayed_)
            recordDemoFinish();
        else
            updateStats();
        deleteGame();
        DNSoundManager::getInstance()->play(GameSound::kFanfare);
        animateVictory();
        closingSound = kNoSound;
        break;
    case kResult:
        firstMove_ = false;
        openWindow_ = Result::create(this);
        settings->saveSettings();
        if (settings->getVotedGame() == Settings::kNotAnswered) createYesNoPopup(kPopupRateApp);
        header_->setTitle(texts::text(lang, *windowTitle(state)), true);
        closingSound = quiet ? kNoSound : static_cast<int>(GameSound::kPopup);
        break;
    case kDailyResult:
        settings->setChallengeMode(false);
        settings->saveSettings();
        firstMove_ = false;
        openWindow_ = DailyResult::create(this);
        header_->setTitle(texts::text(lang, *windowTitle(state)), true);
        // currState_ still holds the state being left, so this popup comes only when the result
        // directly follows a victory.
        if (currState_ == kVictory && !demoPlayed_) createYesNoPopup(kPopupChallengeWon);
        closingSound = kNoSound;
        break;
    default: break;
    }

    if (openWindow_) addChild(openWindow_, 998);
    // Must stay after the switch, whose cases and the pause() they may call depend on the old
    // state. goBack returns to prevState_, which remembers one step only.
    prevState_ = currState_;
    currState_ = state;
    footer_->init();
    if (state != kVictory) redraw(false);
    if (closingSound >= 0) DNSoundManager::getInstance()->play(closingSound);
}

void Solitaire::pause() {
    // Only a running or paused game can be toggled; in any other state the call does nothing, not
    // even save.
    if (currState_ != kGame && currState_ != kPause) return;
    saveGame();
    // Flipped before switchState: if paused_ were still set when kGame is entered, switchState
    // would call pause() again without end.
    paused_ = !paused_;
    if (paused_) {
        switchState(kPause, false);
        header_->pause();
        footer_->pause();
    } else {
        resumeClock();
        footer_->resume();
        switchState(kGame, false);
    }
}

void Solitaire::goBack() {
    DNSoundManager::getInstance()->play(GameSound::kBack);
    switch (currState_) {
    // Quiet, as the back sound has already been played. The switch itself resumes the paused game.
    case kPause: switchState(kGame, true); break;
    case kSettings: switchState(prevState_, true); break;
    case kHelp: {
        // From the notices or the terms, back is the rules; from the rules, out of the help.
        auto* help = dynamic_cast<HelpMenu*>(openWindow_.get());
        if (help && help->getHelpMode() != HelpMenu::kHelpRules)
            help->switchMode(HelpMenu::kHelpRules);
        else
            switchState(prevState_, true);
        break;
    }
    case kCustomTheme: switchState(kStyle, true); break;
    default: switchState(kHome, true); break;
    }
}

void Solitaire::restartGame(bool replay) {
    Settings* settings = Settings::getInstance();
    // Has to come before dealMode_ and the header are reset, because both the test and the record
    // describe the deal being replaced.
    if (dealIsLostIfReplaced()) recordLostDeal(dealMode_.winnable, dealMode_.draw);
    if (backdrop_) backdrop_->removeAllChildren();
    if (settings->getChallengeMode()) {
        if (backdrop_) addChallengeOverlay(true);
        settings->playChallengeRules();
    }
    // Kept for the whole deal, so a loss is booked under the mode the deal began with even if the
    // settings change meanwhile. It is read after playChallengeRules so that it sees the settings
    // that call leaves behind.
    dealMode_ = currentDealMode();
    switchState(kGame, false);
    // This tests the scoring in force before the player's next choice is taken over below. Under
    // Vegas scoring the winnings are not cleared here and so carry over from deal to deal.
    if (settings->getScoring() != kVegasScore) {
        header_->setScore(0);
        settings->setWinnings(0);
    }
    if (!settings->getChallengeMode()) settings->setScoring(settings->getNextScoring());

    paused_ = false;
    autoWinMode_ = kAutoWinNone;
    // The stock keeps its cards until dealDeck takes them all back.
    table_.waste.clear();
    for (auto& column : table_.columns) column.clear();
    table_.faceDown = {};
    for (auto& foundation : table_.foundations) foundation.clear();
    shuffleCount_ = 0;
    if (stockBase_) stockBase_->setFrameName("waste_empty");
    header_->reset();
    if (clockHeldByPopup_) header_->pause();  // a popup still shown holds the new deal's clock too
    history_.reset();
    // The marks belong to the deal: a pause or a window in between keeps them.
    footer_->setHintUsed(false);
    footer_->setUndoUsed(false);

    solverNewDeal();
    // dealDeck builds the piles and links the cards, and placeCards then puts them on the screen,
    // so the order matters.
    dealDeck(replay);
    placeCards(false);
    // Until gameStarted sets this again, update() gives no idle hint and runs neither the demo nor
    // the auto-complete watch.
    firstMove_ = false;
}

Solitaire::DealMode Solitaire::currentDealMode() {
    Settings* settings = Settings::getInstance();
    return {settings->getWinnable() ? 1 : 0, settings->getNumCardsFlipped(), settings->getChallengeMode()};
}

bool Solitaire::dealIsLostIfReplaced() const {
    // A deal without a single move can be replaced at no cost, and a finished one has its result
    // already. Challenge deals are not booked as losses here.
    return header_->getMoves() > 0 && !header_->isFinished() && !dealMode_.challenge;
}

std::optional<texts::TextId> Solitaire::windowTitle(State state) {
    using texts::TextId;
    switch (state) {
    case kPause: return TextId::kGamePause;
    case kStyle: return TextId::kStyle;
    case kSettings: return TextId::kSettings;
    case kResult: return TextId::kResult;
    case kStats: return TextId::kStats;
    case kHelp: return TextId::kHelp;
    case kCustomTheme: return TextId::kCustomTheme;
    case kDailyResult: return TextId::kDailyChallenge;
    // switchState uses the title without checking it, so a new state that sets its title this way
    // needs a case above.
    default: return std::nullopt;
    }
}

void Solitaire::deleteGame() {
    if (!savedFilesLeftAlone_) saved_game::deleteGameFiles(engine::Files::writablePath());
}

void Solitaire::gameStarted() {
    firstMove_ = true;
    Settings::getInstance()->saveSettings();
}

// A won deal goes to the records: counters, achievements, boards and the
// statistics of the mode (or, in the daily challenge, the day's result).
void Solitaire::updateStats() {
    WonDeal deal;
    deal.finalScore = header_->getFinalScore();
    deal.score = header_->getScore();
    deal.playMs = header_->getTimeDiff();
    deal.moves = header_->getMoves();
    deal.hintUsed = footer_->getHintUsed();
    deal.undoUsed = footer_->getUndoUsed();
    deal.movesText = getMoves();
    deal.finalScoreText = getFinalScore();
    deal.timeText = getTime();
    // The deal carries plain figures and texts; the one step that needs the header itself is
    // passed along as a callback.
    recordWonDeal(deal, [this] { header_->saveCumulativeScore(); });
}
