/*
 * Turns the end of a deal into stored results: achievements, leaderboard posts, saved settings and
 * the statistics file of the mode. A win runs through recordWonDeal, which loads the mode's
 * record, posts achievements from it and then either stores the daily result and stops, or updates
 * and writes the record. The order matters, because the achievements read the streak as it stood
 * before this win. A loss only ends the streak and counts the deal.
 */
#include "records/won_deal.h"

#include "records/played_count.h"
#include "records/settings.h"
#include "records/social_services.h"
#include "records/stat_data.h"
#include "records/utilities.h"
#include "table/score_type.h"

#include <climits>
#include <cmath>

namespace {

// Play time as the boards and achievements take it: whole ms, within int.
int wholeMs(double ms) {
    // Written as a negated test so that NaN gives 0 along with zero and negative times; the upper
    // bound keeps the cast within int, so infinity gives INT_MAX.
    if (!(ms > 0)) return 0;
    return ms >= INT_MAX ? INT_MAX : static_cast<int>(ms);
}

void postAchievements(const WonDeal& deal, const StatData& record, const Settings& settings) {
    using S = SocialServices;
    S::checkAchievements(settings.getTotalWins(), S::kTotalWins);
    // Integer division drops the started second: 95,999 ms is posted as 95.
    S::checkAchievements(wholeMs(deal.playMs) / 1000, S::kWonDealSeconds);
    S::checkAchievements(deal.moves, S::kWonDealMoves);
    // The record does not hold this win yet, so one is added here: a stored streak of 4 is posted
    // as 5.
    const int streak = record.getCurrentStreak() < INT_MAX ? record.getCurrentStreak() + 1 : INT_MAX;
    S::checkAchievements(streak, S::kWinningStreak);
    if (settings.getScoring() == kVegasScore) {
        if (settings.getCumulative()) S::checkAchievements(settings.getWinnings(), S::kVegasPot);
        S::postAchievement(S::kWonUnderVegas, S::kFullPercent);
    } else if (settings.getScoring() == kStandardScore) {
        S::checkAchievements(deal.finalScore, S::kStandardFinalScore);
    }
    if (!deal.hintUsed) S::postAchievement(S::kWonWithoutHint, S::kFullPercent);
    if (!deal.undoUsed) S::postAchievement(S::kWonWithoutUndo, S::kFullPercent);
}

void recordDailyWin(const WonDeal& deal, Settings& settings) {
    using S = SocialServices;
    S::postScore(S::kDailyScoreBoard, deal.finalScore);
    S::postScore(S::kDailyTimeBoard, wholeMs(deal.playMs));
    S::postScore(S::kDailyMovesBoard, deal.moves);
    settings.setNoobCounter(Settings::kDayDone);
    settings.setChallengeFinishedToday();
    settings.setDailyMoves(deal.movesText);
    // The shown text may hold thousands separators; reformatScore strips them and formats again,
    // so "1,234" stays "1,234".
    settings.setDailyScore(Utilities::reformatScore(deal.finalScoreText));
    settings.setDailyTime(deal.timeText);
    settings.saveSettings();
}

int countUp(int n) { return n < INT_MAX ? n + 1 : INT_MAX; }

}  // namespace

void addWinToRecord(StatData& record, const WonDeal& deal, int scoreType, bool cumulative, int pot,
                    const std::string& date) {
    if (scoreType == kStandardScore)
        record.addStandardScore(deal.finalScore, date);
    else if (scoreType == kVegasScore && !cumulative)
        record.addVegasScore(deal.score, date);
    // A time the clock cannot give would never sort (and reads back as damage).
    if (std::isfinite(deal.playMs) && deal.playMs >= 0) record.addTime(static_cast<float>(deal.playMs), date);
    record.addMoves(deal.moves, date);

    // The streak must go up before the best streak is compared: from 4 with a best of 4, both end
    // at 5.
    record.setWins(countUp(record.getWins()));
    record.setCurrentStreak(countUp(record.getCurrentStreak()));
    if (record.getBestStreak() < record.getCurrentStreak()) record.setBestStreak(record.getCurrentStreak());
    // An empty record starts at -52, so even a losing pot such as -20 becomes the best.
    if (scoreType == kVegasScore && cumulative && record.getBestCumulative() < pot)
        record.setBestCumulative(pot);
}

void recordWonDeal(const WonDeal& deal, const std::function<void()>& saveCumulativeScore) {
    Settings& settings = *Settings::getInstance();
    StatData record = StatData::load(settings.getWinnable(), settings.getNumCardsFlipped());
    const std::string date = StatData::dateText();
    settings.incrementWins();
    postAchievements(deal, record, settings);
    // A daily win ends here: the mode's boards, its statistics record and its count of finished
    // deals stay untouched, and the Vegas pot is not reset.
    if (settings.getChallengeMode()) {
        recordDailyWin(deal, settings);
        return;
    }

    settings.saveSettings();
    const int type = settings.getScoring();
    const bool cumulative = settings.getCumulative();
    if (type == kVegasScore && cumulative) {
        if (saveCumulativeScore) saveCumulativeScore();
    } else {
        settings.setWinnings(0);
    }
    settings.saveSettings();

    using S = SocialServices;
    const int base = S::modeBoardBase(settings.getNumCardsFlipped(), !settings.getWinnable());
    if (type == kStandardScore) S::postScore(base + S::kBoardFinalScore, deal.finalScore);
    S::postScore(base + S::kBoardTime, wholeMs(deal.playMs));
    S::postScore(base + S::kBoardMoves, deal.moves);

    // The pot is read only now, after the callback has run, so the best cumulative value is
    // compared with the pot that includes this deal.
    addWinToRecord(record, deal, type, cumulative, settings.getWinnings(), date);
    record.push();
    countFinishedDeal(settings.getWinnable() ? 1 : 0, settings.getNumCardsFlipped(), true);
}

// The mode comes from the arguments, not from the settings, so a caller can name the mode the lost
// deal was played in. Wins and best streak stay as they are.
void recordLostDeal(int winnable, int cardsFlipped) {
    StatData record = StatData::load(winnable, cardsFlipped);
    record.setCurrentStreak(0);
    record.push();
    countFinishedDeal(winnable, cardsFlipped, false);
}
