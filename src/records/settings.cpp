#include "records/settings.h"

#include "android/java_bridge.h"
#include "engine/key_value_store.h"
#include "records/utilities.h"
#include "sound/facade/sound_switch.h"
#include "table/score_type.h"

#include <array>
#include <climits>
#include <initializer_list>
#include <string_view>

namespace {

// Theme names end up inside asset file names, so a stored name is only
// taken when it is one the game ships.
constexpr std::array<std::string_view, 6> kKnownThemes = {"classic",   "modern",    "fantasy",
                                                          "halloween", "christmas", "snp3"};

std::string knownThemeOr(std::string name, const char* fallback) {
    for (auto known : kKnownThemes)
        if (name == known) return name;
    return fallback;
}

// A stored number outside what the game can have reads as its default, as an
// unknown theme name does: a draw of 0 or 52 cards, a score type 7, a
// negative count of games.
int intIn(const engine::KeyValueStore& kv, const char* key, int fallback, int low, int high) {
    const int v = kv.getInt(key, fallback);
    return v >= low && v <= high ? v : fallback;
}

int intOneOf(const engine::KeyValueStore& kv, const char* key, int fallback,
             std::initializer_list<int> allowed) {
    const int v = kv.getInt(key, fallback);
    for (int a : allowed)
        if (v == a) return v;
    return fallback;
}

constexpr int kLastScoreType = kNoScore;
// The daily challenge's day: Utilities::getToday(), or -1 for none.
constexpr int kFirstDay = -1, kLastDay = 365;
// Keys written from more than one place.
constexpr const char* kPotKey = "CURRENT_POT";
constexpr const char* kFinishedYearKey = "CHALLENGE_MODE_COMPLETED_YEAR";
// Years of the challenge day, as the clock can give them.
constexpr int kFirstYear = 1970, kLastYear = 9999;
// Times today's challenge was left; 5 marks the day as done.
constexpr int kMostChallengeChances = 5;
// The Vegas pot moves by a few hundred per deal; far beyond that is damage,
// and keeps the score's arithmetic clear of int overflow.
constexpr int kLargestPot = 1'000'000'000;

// A finished day stored before its year was: the latest one of that number
// up to today, which is the year it was played in unless that was more than
// a year ago.
int yearOfPastDay(int day) {
    if (day < 0) return -1;
    const int thisYear = Utilities::getTodayYear();
    return day <= Utilities::getToday() ? thisYear : thisYear - 1;
}

// Counters stop at their maximum rather than overflow.
void countOne(int& counter) {
    if (counter < INT_MAX) ++counter;
}

}  // namespace

Settings* Settings::getInstance() {
    static Settings* instance = [] {
        auto* s = new Settings();
        s->loadSettings();
        return s;
    }();
    return instance;
}

int Settings::getLang() { return bridge::getLang() == "ja" ? 1 : 0; }

void Settings::setSoundOn(bool v) {
    soundOn = v;
    dnsound_facade::setSoundSwitch(v);
}

void Settings::loadSettings() {
    const auto& kv = engine::KeyValueStore::getInstance();
    totalGames = intIn(kv, "TOTAL_GAMES", 0, 0, INT_MAX);
    totalWins = intIn(kv, "TOTAL_WINS", 0, 0, INT_MAX);
    lefty = kv.getBool("HAND_TYPE", false);
    scoring = intIn(kv, "SCORE_TYPE", 0, 0, kLastScoreType);
    numCardsFlipped = intOneOf(kv, "DRAW_TYPE", 1, {1, 3});
    winnable = kv.getBool("DEAL_TYPE", false);
    nextScoring = intIn(kv, "NEXTSCORE_TYPE", 0, 0, kLastScoreType);
    setSoundOn(kv.getBool("SOUND_ON", true));
    cumulative = kv.getBool("CUMULATIVE", false);
    winnings = intIn(kv, kPotKey, 0, -kLargestPot, kLargestPot);
    cardTheme = knownThemeOr(kv.getString("CARD_THEME", "classic"), "classic");
    bgTheme = knownThemeOr(kv.getString("BG_THEME", "classic"), "classic");
    challengeMode = kv.getBool("CHALLENGE_MODE", false);
    challengeFinished = intIn(kv, "CHALLENGE_MODE_COMPLETED", -1, kFirstDay, kLastDay);
    challengeFinishedYear = kv.contains(kFinishedYearKey)
                                ? intIn(kv, kFinishedYearKey, -1, kFirstYear, kLastYear)
                                : yearOfPastDay(challengeFinished);
    timerOn = kv.getBool("TIMER_ON", true);
    movesOn = kv.getBool("MOVES_ON", true);
    notificationsOn = kv.getBool("NOTIFICATIONS_ON", true);
    highlightOn = kv.getInt("HIGHLIGHT", 1);  // any non-zero value is on
    likesGame = intOneOf(kv, "LIKED_GAME", kNotAnswered, {kNotAnswered, kAnswerNo, kAnswerYes});
    votedGame = intOneOf(kv, "VOTED_GAME", kNotAnswered, {kNotAnswered, kAnswerNo, kAnswerYes});
    playedOneChallenge = kv.getBool("PLAYED_CHALLENGE", false);
    dailyScore = kv.getString("DAILY_SCORE", "0");
    dailyTime = kv.getString("DAILY_TIME", "00:00");
    dailyMoves = kv.getString("DAILY_MOVES", "0");
    numChallengesWon = intIn(kv, "DAILY_WON", 0, 0, INT_MAX);
    noobCounter = intIn(kv, "DAILY_CHANCE", 0, 0, kMostChallengeChances);
    // A challenge cut short by the app's end goes on under its own rules;
    // the store holds the player's choices.
    if (challengeMode) {
        ownChoices_ = currentChoices();
        playChallengeRules();
    }
    bridge::setNotificationsEnabled(notificationsOn);
}

void Settings::saveSettings() {
    auto& kv = engine::KeyValueStore::getInstance();
    const PlayerChoices own = challengeMode ? ownChoices_ : currentChoices();
    kv.setInt("TOTAL_GAMES", own.totalGames);
    kv.setInt("TOTAL_WINS", own.totalWins);
    kv.setBool("HAND_TYPE", lefty);
    kv.setInt("SCORE_TYPE", own.scoring);
    kv.setInt("DRAW_TYPE", own.numCardsFlipped);
    kv.setBool("DEAL_TYPE", own.winnable);
    kv.setInt("NEXTSCORE_TYPE", nextScoring);
    kv.setBool("SOUND_ON", soundOn);
    kv.setBool("CUMULATIVE", cumulative);
    kv.setInt(kPotKey, own.winnings);
    kv.setString("CARD_THEME", cardTheme);
    kv.setString("BG_THEME", bgTheme);
    kv.setBool("CHALLENGE_MODE", challengeMode);
    kv.setInt("CHALLENGE_MODE_COMPLETED", challengeFinished);
    kv.setInt(kFinishedYearKey, challengeFinishedYear);
    kv.setBool("TIMER_ON", timerOn);
    kv.setBool("MOVES_ON", movesOn);
    kv.setBool("NOTIFICATIONS_ON", notificationsOn);
    kv.setInt("HIGHLIGHT", highlightOn != 0 ? 1 : 0);
    kv.setInt("LIKED_GAME", likesGame);
    kv.setInt("VOTED_GAME", votedGame);
    kv.setBool("PLAYED_CHALLENGE", playedOneChallenge);
    kv.setString("DAILY_SCORE", dailyScore);
    kv.setString("DAILY_TIME", dailyTime);
    kv.setString("DAILY_MOVES", dailyMoves);
    kv.setInt("DAILY_WON", numChallengesWon);
    kv.setInt("DAILY_CHANCE", noobCounter);
    kv.flush();
    bridge::setNotificationsEnabled(notificationsOn);
}

void Settings::saveWinnings() {
    auto& kv = engine::KeyValueStore::getInstance();
    kv.setInt(kPotKey, challengeMode ? ownChoices_.winnings : winnings);
    kv.flush();
}

Settings::PlayerChoices Settings::currentChoices() const {
    return {scoring, numCardsFlipped, winnable, winnings, totalGames, totalWins};
}

void Settings::takeChoices(const PlayerChoices& c) {
    scoring = c.scoring;
    numCardsFlipped = c.numCardsFlipped;
    winnable = c.winnable;
    winnings = c.winnings;
    totalGames = c.totalGames;
    totalWins = c.totalWins;
}

void Settings::setChallengeMode(bool on) {
    if (on && !challengeMode) ownChoices_ = currentChoices();
    if (!on && challengeMode) takeChoices(ownChoices_);
    challengeMode = on;
}

void Settings::setChallengeFinishedToday() {
    challengeFinished = Utilities::getToday();
    challengeFinishedYear = Utilities::getTodayYear();
}

bool Settings::isChallengeFinishedToday() const {
    return challengeFinished == Utilities::getToday() && challengeFinishedYear == Utilities::getTodayYear();
}

void Settings::playChallengeRules() {
    numCardsFlipped = 1;
    winnable = true;
    scoring = kStandardScore;
}

void Settings::incrementWins() { countOne(challengeMode ? numChallengesWon : totalWins); }

void Settings::incrementGames() { countOne(totalGames); }
