#include "records/settings.h"

#include "android/java_bridge.h"
#include "engine/key_value_store.h"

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

int intOneOf(const engine::KeyValueStore& kv, const char* key, int fallback, std::initializer_list<int> allowed) {
    const int v = kv.getInt(key, fallback);
    for (int a : allowed)
        if (v == a) return v;
    return fallback;
}

// Score types 0 standard, 1 Vegas, 2 none.
constexpr int kLastScoreType = 2;
// The daily challenge's day: Utilities::getToday(), -1 before 08:00 UTC on 1 January.
constexpr int kFirstDay = -1, kLastDay = 365;
// Times today's challenge was left; 5 marks the day as done.
constexpr int kMostChallengeChances = 5;
// The Vegas pot moves by a few hundred per deal; far beyond that is damage,
// and keeps the score's arithmetic clear of int overflow.
constexpr int kLargestPot = 1'000'000'000;

// Counters stop at their maximum rather than overflow.
void countOne(int& counter) {
    if (counter < INT_MAX) ++counter;
}

// Keys the daily challenge must not overwrite: it plays standard scoring
// without changing what the player chose.
bool keptDuringChallenge(std::string_view key) {
    return key == "CURRENT_POT" || key == "TOTAL_GAMES" || key == "TOTAL_WINS" || key == "SCORE_TYPE" ||
           key == "CUMULATIVE";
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

void Settings::loadSettings() {
    const auto& kv = engine::KeyValueStore::getInstance();
    totalGames = intIn(kv, "TOTAL_GAMES", 0, 0, INT_MAX);
    totalWins = intIn(kv, "TOTAL_WINS", 0, 0, INT_MAX);
    lefty = kv.getBool("HAND_TYPE", false);
    scoring = intIn(kv, "SCORE_TYPE", 0, 0, kLastScoreType);
    numCardsFlipped = intOneOf(kv, "DRAW_TYPE", 1, {1, 3});
    winnable = kv.getBool("DEAL_TYPE", false);
    nextScoring = intIn(kv, "NEXTSCORE_TYPE", 0, 0, kLastScoreType);
    soundOn = kv.getBool("SOUND_ON", true);
    cumulative = kv.getBool("CUMULATIVE", false);
    winnings = intIn(kv, "CURRENT_POT", 0, -kLargestPot, kLargestPot);
    cardTheme = knownThemeOr(kv.getString("CARD_THEME", "classic"), "classic");
    bgTheme = knownThemeOr(kv.getString("BG_THEME", "classic"), "classic");
    challengeMode = kv.getBool("CHALLENGE_MODE", false);
    challengeFinished = intIn(kv, "CHALLENGE_MODE_COMPLETED", -1, kFirstDay, kLastDay);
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
    bridge::setNotificationsEnabled(notificationsOn);
}

void Settings::saveSettings() {
    auto& kv = engine::KeyValueStore::getInstance();
    auto putInt = [&](const char* key, int v) {
        if (!(challengeMode && keptDuringChallenge(key))) kv.setInt(key, v);
    };
    auto putBool = [&](const char* key, bool v) {
        if (!(challengeMode && keptDuringChallenge(key))) kv.setBool(key, v);
    };
    putInt("TOTAL_GAMES", totalGames);
    putInt("TOTAL_WINS", totalWins);
    putBool("HAND_TYPE", lefty);
    putInt("SCORE_TYPE", scoring);
    putInt("DRAW_TYPE", numCardsFlipped);
    putBool("DEAL_TYPE", winnable);
    putInt("NEXTSCORE_TYPE", nextScoring);
    putBool("SOUND_ON", soundOn);
    putBool("CUMULATIVE", cumulative);
    putInt("CURRENT_POT", winnings);
    kv.setString("CARD_THEME", cardTheme);
    kv.setString("BG_THEME", bgTheme);
    putBool("CHALLENGE_MODE", challengeMode);
    putInt("CHALLENGE_MODE_COMPLETED", challengeFinished);
    putBool("TIMER_ON", timerOn);
    putBool("MOVES_ON", movesOn);
    putBool("NOTIFICATIONS_ON", notificationsOn);
    putInt("HIGHLIGHT", highlightOn != 0 ? 1 : 0);
    putInt("LIKED_GAME", likesGame);
    putInt("VOTED_GAME", votedGame);
    putBool("PLAYED_CHALLENGE", playedOneChallenge);
    kv.setString("DAILY_SCORE", dailyScore);
    kv.setString("DAILY_TIME", dailyTime);
    kv.setString("DAILY_MOVES", dailyMoves);
    putInt("DAILY_WON", numChallengesWon);
    putInt("DAILY_CHANCE", noobCounter);
    kv.flush();
    bridge::setNotificationsEnabled(notificationsOn);
}

void Settings::incrementWins() { countOne(challengeMode ? numChallengesWon : totalWins); }

void Settings::incrementGames() { countOne(totalGames); }
