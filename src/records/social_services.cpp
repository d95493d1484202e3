/*
 * Passes sign-in, achievement and leaderboard calls on to the Java bridge, and holds the daily
 * board last loaded in one shared instance. A value to be checked climbs a ladder of thresholds,
 * and each step met posts one achievement. Loading a daily board turns the bridge's flat list of
 * texts into the player's own result and the rows, replacing what was held.
 */
#include "records/social_services.h"

#include "android/java_bridge.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <span>

namespace {

// Thresholds run from the easiest to the hardest, and a step's id is firstId plus its index. A
// threshold put in the middle would shift the ids after it. The streak ladder ends at 32 and the
// seconds ladder at 46, which leaves 33, 34 and 47 to the achievements posted directly.
struct AchievementLadder {
    int firstId;
    std::span<const int> thresholds;
    bool fewerIsBetter;
};

constexpr std::array kCountThresholds = {1, 2, 3, 4, 5, 10, 20, 50, 100, 200, 500, 1000};
constexpr std::array kStreakThresholds = {1, 2, 3, 4, 5, 10, 20, 50, 100};
constexpr std::array kMovesThresholds = {150, 140, 130, 120, 110, 100};
constexpr std::array kSecondsThresholds = {210, 180, 150, 120, 90, 60};
constexpr std::array kScoreThresholds = {3000, 4000, 5000, 6000, 7000, 8000};
constexpr std::array kPotThresholds = {50, 100, 200, 300, 400, 500};

// By achievement type; each ladder's ids follow on from its first.
constexpr std::array<AchievementLadder, 7> kLadders = {{
    {0, kCountThresholds, false},
    {12, kCountThresholds, false},
    {24, kStreakThresholds, false},
    {35, kMovesThresholds, true},
    {41, kSecondsThresholds, true},
    {48, kScoreThresholds, false},
    {54, kPotThresholds, false},
}};

// A rank as atoi reads it, but a number beyond int stops at its limit.
int rankOf(const std::string& text) {
    errno = 0;
    const long v = std::strtol(text.c_str(), nullptr, 10);
    // Text that does not start with a number gives 0. Where long is wider than int, the cast below
    // would otherwise change a large rank.
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// The daily answer: rank, an unused element, the player's score, then rows of three.
constexpr std::size_t kMyRank = 0, kMyScore = 2, kFirstRow = 3, kRowSize = 3;

}  // namespace

int SocialServices::modeBoardBase(int cardsFlipped, bool random) {
    return (cardsFlipped == 1 ? 0 : 6) + (random ? 3 : 0);
}

SocialServices* SocialServices::getInstance() {
    static SocialServices* instance = new SocialServices;
    return instance;
}

void SocialServices::login() { bridge::login(); }
void SocialServices::logout() { bridge::logout(); }
bool SocialServices::isLoggedIn() { return bridge::isLoggedIn(); }
void SocialServices::postAchievement(int id, int) { bridge::postAchievement(id); }
void SocialServices::postScore(int board, int value) { bridge::postScore(board, value); }
void SocialServices::showLeaderboard(int board) { bridge::showLeaderboard(board); }

void SocialServices::checkAchievements(int value, int type) {
    // An unknown type posts nothing and never reaches the table.
    if (type < 0 || type >= static_cast<int>(kLadders.size())) return;
    const AchievementLadder& ladder = kLadders[static_cast<std::size_t>(type)];
    for (std::size_t i = 0; i < ladder.thresholds.size(); ++i) {
        const int threshold = ladder.thresholds[i];
        const bool met = ladder.fewerIsBetter ? value <= threshold : value >= threshold;
        // Stopping here relies on the ladder's order: 125 moves meet 150, 140 and 130, post ids 35
        // to 37, and end at 120.
        if (!met) return;
        postAchievement(ladder.firstId + static_cast<int>(i), kFullPercent);
    }
}

void SocialServices::loadDailyScores(int board) {
    auto answer = bridge::loadDailyResults(board);
    // Leaving before the clear keeps the earlier rows together with their board number.
    if (!answer) return;
    const std::vector<std::string>& elements = *answer;
    SocialServices* services = getInstance();
    // Has to come before the board is set, as clearData resets it to -1. An empty answer leaves
    // the rank at -1 as well.
    services->clearData();
    services->loadedBoard_ = board;
    if (elements.size() > kMyRank) services->setMyRank(rankOf(elements[kMyRank]));
    // Set even when the element is absent, because clearData does not touch the score and the last
    // board's would stay.
    services->setMyScore(elements.size() > kMyScore ? elements[kMyScore] : std::string());
    // Only whole rows: a trailing part of one is dropped, never read past the end.
    for (std::size_t i = kFirstRow; i + kRowSize <= elements.size(); i += kRowSize)
        services->pushEntry(elements[i + 1], elements[i + 2], rankOf(elements[i]));
    // An answer without a whole row never reaches pushEntry, yet still counts as loaded.
    services->setDataLoaded(true);
}

void SocialServices::clearData() {
    entries_.clear();
    myRank_ = -1;
    dataLoaded_ = false;
    loadedBoard_ = -1;
}

void SocialServices::pushEntry(const std::string& name, const std::string& score, int rank) {
    // The braces follow the field order of Entry, which has rank before score, unlike the
    // parameters.
    entries_.push_back({name, rank, score});
    dataLoaded_ = true;
}
