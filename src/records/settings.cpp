#include "records/settings.h"

#include "android/java_bridge.h"
#include "engine/key_value_store.h"

#include <array>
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
    const auto& kv = engine::KeyValueStore::instance();
    totalGames = kv.getInt("TOTAL_GAMES", 0);
    totalWins = kv.getInt("TOTAL_WINS", 0);
    lefty = kv.getBool("HAND_TYPE", false);
    scoring = kv.getInt("SCORE_TYPE", 0);
    numCardsFlipped = kv.getInt("DRAW_TYPE", 1);
    winnable = kv.getBool("DEAL_TYPE", false);
    nextScoring = kv.getInt("NEXTSCORE_TYPE", 0);
    soundOn = kv.getBool("SOUND_ON", true);
    cumulative = kv.getBool("CUMULATIVE", false);
    winnings = kv.getInt("CURRENT_POT", 0);
    cardTheme = knownThemeOr(kv.getString("CARD_THEME", "classic"), "classic");
    bgTheme = knownThemeOr(kv.getString("BG_THEME", "classic"), "classic");
    challengeMode = kv.getBool("CHALLENGE_MODE", false);
    challengeFinished = kv.getInt("CHALLENGE_MODE_COMPLETED", -1);
    timerOn = kv.getBool("TIMER_ON", true);
    movesOn = kv.getBool("MOVES_ON", true);
    notificationsOn = kv.getBool("NOTIFICATIONS_ON", true);
    highlightOn = kv.getInt("HIGHLIGHT", 1);
    likesGame = kv.getInt("LIKED_GAME", -1);
    votedGame = kv.getInt("VOTED_GAME", -1);
    playedOneChallenge = kv.getBool("PLAYED_CHALLENGE", false);
    dailyScore = kv.getString("DAILY_SCORE", "0");
    dailyTime = kv.getString("DAILY_TIME", "00:00");
    dailyMoves = kv.getString("DAILY_MOVES", "0");
    numChallengesWon = kv.getInt("DAILY_WON", 0);
    noobCounter = kv.getInt("DAILY_CHANCE", 0);
    bridge::setNotificationsEnabled(notificationsOn);
}

void Settings::saveSettings() {
    auto& kv = engine::KeyValueStore::instance();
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

void Settings::incrementWins() {
    if (challengeMode)
        ++numChallengesWon;
    else
        ++totalWins;
}

void Settings::incrementGames() { ++totalGames; }
