#include "records/header.h"

#include <algorithm>
#include <cmath>

#include "records/settings.h"
#include "records/stat_data.h"
#include "records/utilities.h"
#include "table/score_type.h"

namespace {

constexpr int kVegasDealCost = -52;
constexpr int kMaxMoves = 9999;
constexpr int kGameState = 1;
constexpr int kPenaltyEverySeconds = 10;
constexpr int kTimePenalty = -2;
// The time bonus is this divided by the whole seconds of play, from 20 s on.
constexpr int kTimeBonusDividend = 700000;
constexpr int kBonusFromSeconds = 20;
constexpr double kMsPerSecond = 1000;

int scoreType() { return Settings::getInstance()->getScoring(); }

}  // namespace

engine::Ref<Header> Header::create(HeaderOwner* owner) {
    engine::Ref<Header> header = engine::make<Header>(owner);
    header->init();
    return header;
}

double Header::now() { return Utilities::getTimeTick(); }
bool Header::timerShown() const { return Settings::getInstance()->getTimerOn(); }
bool Header::movesShown() const { return Settings::getInstance()->getMovesOn(); }

bool Header::init() {
    Layer::init();
    buildLabels();
    return true;
}

void Header::updateScore(int delta, int shown) {
    score_ += delta;
    if (delta == 0) return;
    const int type = scoreType();
    if (delta == kVegasDealCost) delta = 0;  // the price of a Vegas deal floats nothing up
    if (shown == 0) shown = delta;
    if (delta != 0 && type != kNoScore)
        showFloatingDelta(delta > 0 ? "+" + std::to_string(shown) : std::to_string(shown), delta > 0);
    // Only a Vegas score may stay below zero: a -2 penalty on a score of 1 leaves 0. The clamp
    // follows the floating delta, which still shows -2.
    if (type != kVegasScore && score_ < 0) score_ = 0;
    if (type != kNoScore) showScore();
}

void Header::updateMoves(int delta, bool save) {
    if (moves_ == 0 && delta > 0) {
        // The clock starts at the first move. A clock paused before it keeps
        // reading 0 rather than the time back to the pause.
        startTick_ = now();
        if (pauseTick_ != -1.0) pauseTick_ = startTick_;
    }
    moves_ = moves_ + delta < kMaxMoves + 1 ? moves_ + delta : kMaxMoves;
    showMoves();
    if (save && owner_) owner_->saveGame();
}

void Header::reset() {
    // Comes before the numbers are cleared: the rebuild calls update(), which may still charge a
    // penalty to the old score. The texts are set again below.
    init();
    Settings* settings = Settings::getInstance();
    const int type = settings->getScoring();
    if (type == kStandardScore) {
        score_ = 0;
    } else if (type == kVegasScore) {
        score_ = settings->getCumulative() ? settings->getWinnings() : 0;
        // A kept pot of 100 starts the deal at 48, an empty one at -52.
        updateScore(kVegasDealCost, 0);
    }
    startTick_ = now();
    moves_ = 0;
    elapsed_ = 0;
    setScoreText();
    setMovesText();
    timeValue_->setString(timerShown() ? Utilities::convertTime(static_cast<float>(now() - startTick_)) : "");
    finished_ = false;
    nextPenaltySecond_ = kPenaltyEverySeconds;
    pauseTick_ = -1.0;
}

void Header::loadData(int score, int roundScore, int moves, double elapsedMs) {
    score_ = score;
    roundScore_ = roundScore;
    moves_ = moves;
    const double t = now();
    // The start is dated back so that the tick difference equals the saved time, and pauseTick_ at
    // the same t holds it there.
    startTick_ = t - elapsedMs;
    elapsed_ = elapsedMs;
    // Seconds already played are not charged again: 95500 ms gives 95 + 10 = 105.
    nextPenaltySecond_ = static_cast<int>(elapsedMs / kMsPerSecond) + kPenaltyEverySeconds;
    pauseTick_ = t;
    if (scoreType() != kNoScore) showScore();
    showMoves();
}

void Header::pause() {
    if (pauseTick_ == -1.0) pauseTick_ = now();
}

void Header::resume() {
    // While the clock runs, pauseTick_ is the -1 marker, and subtracting it would push the start
    // past the current tick.
    if (pauseTick_ == -1.0) return;
    startTick_ += now() - pauseTick_;
    pauseTick_ = -1.0;
}

double Header::getTimeDiff() const {
    if (startTick_ == -1.0 || moves_ == 0) return 0;  // the clock has not started yet
    return (pauseTick_ == -1.0 ? now() : pauseTick_) - startTick_;
}

bool Header::clockShown() const {
    return timerShown() && startTick_ != -1.0 && pauseTick_ == -1.0 && !finished_ && owner_ &&
           owner_->getCurrState() == kGameState;
}

double Header::secondsUntilUpdateMatters() const {
    if (moves_ == 0 || !clockShown()) return engine::kNoDeadline;
    const double elapsed = std::max(0.0, now() - startTick_);
    // At 3400 ms this gives (1000 - 400) / 1000 = 0.6 s; on an exact second it gives a full
    // second.
    return (kMsPerSecond - std::fmod(elapsed, kMsPerSecond)) / kMsPerSecond;
}

void Header::update(float) {
    if (!clockShown()) return;
    elapsed_ = getTimeDiff();
    // The comparison is strict, so in a new deal the first penalty falls when the clock reaches 11
    // s and the next at 21 s. Each call charges at most one.
    if (static_cast<int>(elapsed_ / kMsPerSecond) > nextPenaltySecond_ && scoreType() == kStandardScore) {
        updateScore(kTimePenalty, 0);
        nextPenaltySecond_ += kPenaltyEverySeconds;
    }
    timeValue_->setString(Utilities::convertTime(static_cast<float>(elapsed_)));
}

void Header::finishGame() {
    finished_ = true;
    pause();
    if (scoreType() != kStandardScore) return;
    // With the timer hidden the deal is played untimed: no time penalty fell
    // during play, and no time bonus is paid at its end either.
    const int seconds = timerShown() ? static_cast<int>(elapsed_ / kMsPerSecond) : 0;
    // 100 s of play adds 7000 points. The lower limit also keeps a hidden timer's 0 seconds out of
    // the division.
    finalScore_ = seconds >= kBonusFromSeconds ? score_ + kTimeBonusDividend / seconds : score_;
}

void Header::saveCumulativeScore() {
    Settings* settings = Settings::getInstance();
    // The daily challenge plays for no pot: the player's stays as it was.
    if (settings->getChallengeMode()) return;
    if (settings->getScoring() == kVegasScore && settings->getCumulative()) {
        settings->setWinnings(score_);
        StatData record(settings->getWinnable() ? 1 : 0, settings->getNumCardsFlipped());
        if (record.getBestCumulative() < score_) {
            record.setBestCumulative(score_);
            record.push();
        }
    } else {
        // Leaving cumulative Vegas empties the pot; the best pot stays a best.
        settings->setWinnings(0);
    }
    // Stored at once, so the pot of a deal left or killed is the one it showed.
    settings->saveWinnings();
}
