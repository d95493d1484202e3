/*
 * Checks that the settings survive a restart and that unusable stored data falls back to defaults.
 * The tests imitate a restart by reopening the key-value store from its file and loading the
 * settings from it again, with a fake Java side standing in for the platform. Values get into the
 * file either through the setters and saveSettings(), or by writing the file or store directly
 * when a test needs something the setters would not produce. Further tests cover the year of a
 * finished challenge, the separation of challenge and player values, and counters at their limit.
 */
#include "records/settings.h"

#include "android/java_bridge.h"
#include "engine/clock.h"
#include "engine/key_value_store.h"
#include "sound/facade/sound_switch.h"

#include <gtest/gtest.h>
#include <climits>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace {

// Records what the settings tell the Java side and answers the language.
class FakeJavaSide : public bridge::JavaSide {
public:
    // Tests change this between calls to play devices set to different languages.
    std::string lang;
    // Keeps each value in call order, so back() is what the Java side was told last.
    std::vector<bool> notifications;
    std::string getLang() override { return lang; }
    bool setNotificationsEnabled(bool on) override {
        notifications.push_back(on);
        return true;
    }
};

class SettingsTest : public ::testing::Test {
protected:
    // The Java side is installed before restart(), because loading the settings already reports
    // the notification switch to it. The file does not exist yet at that point, so each test
    // begins with the defaults.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("verdanell-settings-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        file = (dir / "settings.json").string();
        bridge::install(java);
        restart();
    }
    // The bridge is global and would otherwise carry this test's fake over into the next one.
    void TearDown() override {
        bridge::install(nullptr);
        std::filesystem::remove_all(dir);
    }
    // What a new process sees: the store read from disk, the settings from the store.
    Settings* restart() {
        // The store has to be reopened first: loadSettings() reads from the store, not from the
        // file, and would see the old contents. Anything not saved before this call is lost, as it
        // would be when the process ends.
        engine::KeyValueStore::getInstance().open(file);
        Settings* s = Settings::getInstance();
        s->loadSettings();
        return s;
    }

    std::filesystem::path dir;
    std::string file;
    std::shared_ptr<FakeJavaSide> java = std::make_shared<FakeJavaSide>();
};

TEST_F(SettingsTest, FirstStartReadsTheDefaults) {
    Settings* s = Settings::getInstance();
    EXPECT_EQ(s->getNumCardsFlipped(), 1);
    EXPECT_FALSE(s->getWinnable());
    EXPECT_EQ(s->getScoring(), 0);
    EXPECT_EQ(s->getNextScoring(), 0);
    EXPECT_TRUE(s->getSoundOn());
    EXPECT_TRUE(s->getTimerOn());
    EXPECT_TRUE(s->getMovesOn());
    EXPECT_TRUE(s->getNotificationsOn());
    EXPECT_EQ(s->getHighlightOn(), 1);
    EXPECT_EQ(s->getCardTheme(), "classic");
    EXPECT_EQ(s->getBGTheme(), "classic");
    EXPECT_EQ(s->getChallengeFinished(), -1);
    EXPECT_EQ(s->getLikesGame(), -1);
    EXPECT_EQ(s->getVotedGame(), -1);
    EXPECT_EQ(s->getDailyScore(), "0");
    EXPECT_EQ(s->getDailyTime(), "00:00");
    EXPECT_EQ(s->getDailyMoves(), "0");
    EXPECT_FALSE(s->getLefty());
    // Loading alone must have reported the switch. The assertion stops the test here, because
    // back() on an empty vector is undefined.
    ASSERT_FALSE(java->notifications.empty());
    EXPECT_TRUE(java->notifications.back());
}

// Sound, timer, moves and notifications are switched off here, the opposite of their defaults, so
// a value that was never written would show after the restart.
TEST_F(SettingsTest, EveryOptionSurvivesARestart) {
    Settings* s = Settings::getInstance();
    s->setTotalGames(12);
    s->setTotalWins(3);
    s->setLefty(true);
    s->setScoring(1);
    s->setNumCardsFlipped(3);
    s->setWinnable(true);
    s->setNextScoring(2);
    s->setSoundOn(false);
    s->setCumulative(true);
    s->setWinnings(-104);
    s->setCardTheme("fantasy");
    s->setBGTheme("halloween");
    s->setChallengeFinished(200);
    s->setTimerOn(false);
    s->setMovesOn(false);
    s->setNotificationsOn(false);
    s->setHighlightOn(7);  // any non-zero value means on and is stored as 1
    s->setLikesGame(1);
    s->setVotedGame(1);
    s->setPlayedOneChallenge(true);
    s->setDailyScore("1,250");
    s->setDailyTime("3:05");
    s->setDailyMoves("-");
    s->setNumChallengesWon(4);
    s->setNoobCounter(5);
    s->saveSettings();
    EXPECT_FALSE(java->notifications.back());

    engine::KeyValueStore::getInstance().open(file);
    // Looks at the stored number itself, before loading could turn a 7 into 1. The fallback of -1
    // tells a missing key from a stored one.
    EXPECT_EQ(engine::KeyValueStore::getInstance().getInt("HIGHLIGHT", -1), 1);
    // Switched on by hand first, so only the load that follows can turn it off again.
    dnsound_facade::setSoundSwitch(true);
    s = restart();
    EXPECT_FALSE(dnsound_facade::soundSwitchOn());  // the stored switch reaches the sound facade at load
    EXPECT_EQ(s->getTotalGames(), 12);
    EXPECT_EQ(s->getTotalWins(), 3);
    EXPECT_TRUE(s->getLefty());
    EXPECT_EQ(s->getScoring(), 1);
    EXPECT_EQ(s->getNumCardsFlipped(), 3);
    EXPECT_TRUE(s->getWinnable());
    EXPECT_EQ(s->getNextScoring(), 2);
    EXPECT_FALSE(s->getSoundOn());
    EXPECT_TRUE(s->getCumulative());
    EXPECT_EQ(s->getWinnings(), -104);
    EXPECT_EQ(s->getCardTheme(), "fantasy");
    EXPECT_EQ(s->getBGTheme(), "halloween");
    EXPECT_EQ(s->getChallengeFinished(), 200);
    EXPECT_FALSE(s->getTimerOn());
    EXPECT_FALSE(s->getMovesOn());
    EXPECT_FALSE(s->getNotificationsOn());
    EXPECT_FALSE(java->notifications.back());  // told again at load, unchanged
    EXPECT_EQ(s->getHighlightOn(), 1);
    EXPECT_EQ(s->getLikesGame(), 1);
    EXPECT_EQ(s->getVotedGame(), 1);
    EXPECT_TRUE(s->getPlayedOneChallenge());
    EXPECT_EQ(s->getDailyScore(), "1,250");
    EXPECT_EQ(s->getDailyTime(), "3:05");
    EXPECT_EQ(s->getDailyMoves(), "-");
    EXPECT_EQ(s->getNumChallengesWon(), 4);
    EXPECT_EQ(s->getNoobCounter(), 5);
}

// Every value the game itself can store under each key reads back as written
// after a restart; a range check that is narrower than the game's own values
// turns a player's answer back into "not asked".
TEST_F(SettingsTest, EveryValueTheGameStoresReadsBackAfterARestart) {
    using S = Settings;
    // Pairs a setter and a getter as member pointers, so one loop can serve all the number
    // settings. The key only labels a failure.
    struct IntKey {
        const char* key;
        void (S::*set)(int);
        int (S::*get)() const;
        std::vector<int> values;
    };
    // The values include the ends of what the game uses: INT_MAX for the running totals, pots a
    // thousand deals of 52 deep in both directions, and day numbers up to 365. Days count from 0,
    // so 364 is 31 December of a common year and 365 that of a leap year.
    const IntKey ints[] = {
        {"TOTAL_GAMES", &S::setTotalGames, &S::getTotalGames, {0, 1, INT_MAX}},
        {"TOTAL_WINS", &S::setTotalWins, &S::getTotalWins, {0, 1, INT_MAX}},
        {"SCORE_TYPE", &S::setScoring, &S::getScoring, {0, 1, 2}},
        {"DRAW_TYPE", &S::setNumCardsFlipped, &S::getNumCardsFlipped, {1, 3}},
        {"NEXTSCORE_TYPE", &S::setNextScoring, &S::getNextScoring, {0, 1, 2}},
        {"CURRENT_POT", &S::setWinnings, &S::getWinnings, {0, 77, -52, -52 * 1000, 52 * 1000}},
        {"CHALLENGE_MODE_COMPLETED",
         &S::setChallengeFinished,
         &S::getChallengeFinished,
         {-1, 0, 99, 364, 365}},
        {"CHALLENGE_MODE_COMPLETED_YEAR",
         &S::setChallengeFinishedYear,
         &S::getChallengeFinishedYear,
         {-1, 2026, 2027}},
        {"HIGHLIGHT", &S::setHighlightOn, &S::getHighlightOn, {0, 1}},
        {"LIKED_GAME", &S::setLikesGame, &S::getLikesGame, {S::kNotAnswered, S::kAnswerNo, S::kAnswerYes}},
        {"VOTED_GAME", &S::setVotedGame, &S::getVotedGame, {S::kNotAnswered, S::kAnswerNo, S::kAnswerYes}},
        {"DAILY_WON", &S::setNumChallengesWon, &S::getNumChallengesWon, {0, 3, INT_MAX}},
        {"DAILY_CHANCE", &S::setNoobCounter, &S::getNoobCounter, {0, 1, 2, 3, S::kDayDone}},
    };
    struct BoolKey {
        const char* key;
        void (S::*set)(bool);
        bool (S::*get)() const;
    };
    const BoolKey bools[] = {
        {"HAND_TYPE", &S::setLefty, &S::getLefty},
        {"DEAL_TYPE", &S::setWinnable, &S::getWinnable},
        {"SOUND_ON", &S::setSoundOn, &S::getSoundOn},
        {"CUMULATIVE", &S::setCumulative, &S::getCumulative},
        {"CHALLENGE_MODE", &S::setChallengeMode, &S::getChallengeMode},
        {"TIMER_ON", &S::setTimerOn, &S::getTimerOn},
        {"MOVES_ON", &S::setMovesOn, &S::getMovesOn},
        {"NOTIFICATIONS_ON", &S::setNotificationsOn, &S::getNotificationsOn},
        {"PLAYED_CHALLENGE", &S::setPlayedOneChallenge, &S::getPlayedOneChallenge},
    };
    // Shared by the card and the background setting, which accept the same names. A theme added to
    // the game belongs here too, or a load that rejects it goes unnoticed.
    const std::vector<std::string> themes = {"classic",   "modern",    "fantasy",
                                             "halloween", "christmas", "snp3"};
    struct StringKey {
        const char* key;
        void (S::*set)(std::string);
        std::string (S::*get)() const;
        std::vector<std::string> values;
    };
    const StringKey strings[] = {
        {"CARD_THEME", &S::setCardTheme, &S::getCardTheme, themes},
        {"BG_THEME", &S::setBGTheme, &S::getBGTheme, themes},
        {"DAILY_SCORE", &S::setDailyScore, &S::getDailyScore, {"0", "-", "27,579", "999,999"}},
        {"DAILY_TIME", &S::setDailyTime, &S::getDailyTime, {"00:00", "-", "1:05", "99:59"}},
        {"DAILY_MOVES", &S::setDailyMoves, &S::getDailyMoves, {"0", "-", "95", "9999"}},
    };

    // Each value on a store of its own, so no other key can mask it.
    auto writeAndRestart = [&](auto set, auto value) {
        // Deleting the file is not enough, as the settings still hold the previous value in
        // memory. The restart on the missing file takes them back to the defaults before the new
        // value is set.
        std::filesystem::remove(file);
        Settings* s = restart();
        (s->*set)(value);
        s->saveSettings();
        return restart();
    };
    // The outer parentheses are needed because a call binds tighter than ->*: the getter must
    // first be joined to the settings that writeAndRestart() returns.
    for (const auto& k : ints)
        for (int v : k.values) EXPECT_EQ((writeAndRestart(k.set, v)->*k.get)(), v) << k.key << " = " << v;
    // Both values are tried, so one of them differs from the default whatever that is, and a key
    // that is never stored can't pass.
    for (const auto& k : bools)
        for (bool v : {false, true})
            EXPECT_EQ((writeAndRestart(k.set, v)->*k.get)(), v) << k.key << " = " << v;
    for (const auto& k : strings)
        for (const std::string& v : k.values)
            EXPECT_EQ((writeAndRestart(k.set, v)->*k.get)(), v) << k.key << " = " << v;
}

// A finished day is known with its year. One stored before the year was is
// taken as the latest day of that number up to today.
TEST_F(SettingsTest, AFinishedDayIsTodaysOnlyInItsYear) {
    // Sets the virtual clock from a UTC time. timegm() ignores the local time zone, so the day
    // numbers below hold on any machine; the factor 1000 turns its seconds into the clock's
    // milliseconds.
    auto at = [](const char* iso) {
        std::tm tm{};
        strptime(iso, "%Y-%m-%dT%H:%M:%S", &tm);
        engine::Clock::useVirtual(static_cast<double>(timegm(&tm)) * 1000.0);
    };
    // January to March have 31 + 28 + 31 = 90 days and nine more of April have passed, which makes
    // 99 counted from 0.
    at("2026-04-10T12:00:00");  // day 99
    Settings* s = Settings::getInstance();
    s->setChallengeFinishedToday();
    s->saveSettings();
    EXPECT_TRUE(restart()->isChallengeFinishedToday());
    EXPECT_EQ(s->getChallengeFinished(), 99);
    EXPECT_EQ(s->getChallengeFinishedYear(), 2026);
    // The day number is 99 again, so only the stored year can tell this day from the finished one.
    at("2027-04-10T12:00:00");
    EXPECT_FALSE(restart()->isChallengeFinishedToday());

    // The stored day is 99 in each case. At noon on 10 April 2027 today is 99 too, so the year is
    // 2027. At 07:00 the challenge day is still 98 and on 5 January it is 4; day 99 of 2027 has
    // not come yet, so it must be from 2026.
    const std::tuple<const char*, int, bool> old[] = {
        {"2027-04-10T12:00:00", 2027, true},   // finished today under the old key
        {"2027-04-10T07:00:00", 2026, false},  // still 9 April's challenge
        {"2027-01-05T12:00:00", 2026, false},
    };
    for (auto [iso, year, today] : old) {
        at(iso);
        // Writes the day without a year key, the form the load has to complete. The temporary
        // stream closes with the statement, before restart() opens the file.
        std::ofstream(file, std::ios::trunc) << "{\"CHALLENGE_MODE_COMPLETED\": 99}";
        s = restart();
        EXPECT_EQ(s->getChallengeFinishedYear(), year) << iso;
        EXPECT_EQ(s->isChallengeFinishedToday(), today) << iso;
    }
    // Back to real time, as the clock is shared with the tests that follow.
    engine::Clock::useWall();
}

// The player's values are set and saved first, then the challenge changes the same settings under
// its own rules. Those changes must last through a restart but vanish when the challenge ends.
TEST_F(SettingsTest, TheChallengeLeavesThePlayersScoringAlone) {
    Settings* s = Settings::getInstance();
    s->setScoring(1);
    s->setCumulative(true);
    s->setWinnings(30);
    s->setNumCardsFlipped(3);
    s->setTotalGames(9);
    s->setTotalWins(2);
    s->saveSettings();

    s->setChallengeMode(true);
    s->playChallengeRules();
    // Changes the pot of the challenge only; the player's 30 must be back at the end.
    s->setWinnings(0);
    // Must not count as a deal of the player: the total is still 9 after the challenge.
    s->incrementGames();
    s->incrementWins();  // counts a challenge, not a deal
    s->saveSettings();
    EXPECT_EQ(s->getNumChallengesWon(), 1);
    EXPECT_EQ(s->getTotalWins(), 2);

    // A challenge cut short by the app's end goes on under its own rules ...
    s = restart();
    EXPECT_TRUE(s->getChallengeMode());
    // Scoring 0, one card and winnable deals are the challenge's rules. The player had chosen
    // scoring 1 and three cards, so these values show that the load did not bring the player's own
    // back too early.
    EXPECT_EQ(s->getScoring(), 0);
    EXPECT_EQ(s->getNumCardsFlipped(), 1);
    EXPECT_TRUE(s->getWinnable());
    EXPECT_EQ(s->getNumChallengesWon(), 1);
    // ... and its end gives the player's own back, in memory and in the store.
    s->setChallengeMode(false);
    s->saveSettings();
    for (Settings* now : {s, restart()}) {
        EXPECT_FALSE(now->getChallengeMode());
        EXPECT_EQ(now->getScoring(), 1);
        EXPECT_TRUE(now->getCumulative());
        EXPECT_EQ(now->getWinnings(), 30);
        EXPECT_EQ(now->getNumCardsFlipped(), 3);
        EXPECT_FALSE(now->getWinnable());
        EXPECT_EQ(now->getTotalGames(), 9);
        EXPECT_EQ(now->getTotalWins(), 2);
        EXPECT_EQ(now->getNumChallengesWon(), 1);
    }
}

TEST_F(SettingsTest, UnknownThemeNamesFallBackToClassic) {
    auto& kv = engine::KeyValueStore::getInstance();
    // Written straight into the store, past the setters, since the name has to be checked when it
    // is loaded. The valid background next to it shows that one unknown name does not reset the
    // other theme.
    kv.setString("CARD_THEME", "../../etc/passwd");
    kv.setString("BG_THEME", "christmas");
    // restart() reads the file again, so without the flush these two names would never reach the
    // settings.
    kv.flush();
    Settings* s = restart();
    EXPECT_EQ(s->getCardTheme(), "classic");
    EXPECT_EQ(s->getBGTheme(), "christmas");
}

TEST_F(SettingsTest, DamagedStoreStartsWithDefaults) {
    // The first text breaks off before its closing brace. Its DRAW_TYPE of 3 is complete, yet the
    // expected value is 1: nothing is taken from a file that does not parse as a whole. The second
    // is not JSON at all.
    for (const char* garbage : {"{\"DRAW_TYPE\": 3, \"SOUND_ON\"", "\x01\x02\xff garbage"}) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << garbage;
        Settings* s = restart();
        EXPECT_EQ(s->getNumCardsFlipped(), 1);
        EXPECT_TRUE(s->getSoundOn());
    }
}

// The code must match "ja" exactly: a region suffix or capitals give 0. The answer follows each
// change of the fake's language, so it must not be cached.
TEST_F(SettingsTest, OnlyJaIsJapanese) {
    const std::pair<const char*, int> cases[] = {{"ja", 1}, {"ja_JP", 0}, {"en", 0}, {"", 0}, {"JA", 0}};
    for (auto [code, lang] : cases) {
        java->lang = code;
        EXPECT_EQ(Settings::getLang(), lang) << code;
    }
    bridge::install(nullptr);  // no Java side at all
    EXPECT_EQ(Settings::getLang(), 0);
}

}  // namespace

namespace {

// Loading is the only check on numbers that come from the file. The entries within range are there
// so that a load which always returned the default would fail as well.
TEST_F(SettingsTest, StoredNumbersOutsideTheirRangeReadAsTheDefault) {
    struct Case {
        const char* key;
        int stored;
        int (Settings::*get)() const;
        int expected;
    };
    // DRAW_TYPE is not a plain range: 1 and 3 count, 2 between them does not. The pot may be
    // negative, so -104 stays, but it has a lower limit that INT_MIN breaks. Day 400 lies beyond
    // the last possible day, 365.
    const Case cases[] = {
        {"DRAW_TYPE", 0, &Settings::getNumCardsFlipped, 1},
        {"DRAW_TYPE", -1, &Settings::getNumCardsFlipped, 1},
        {"DRAW_TYPE", 2, &Settings::getNumCardsFlipped, 1},
        {"DRAW_TYPE", 52, &Settings::getNumCardsFlipped, 1},
        {"DRAW_TYPE", 3, &Settings::getNumCardsFlipped, 3},
        {"SCORE_TYPE", 3, &Settings::getScoring, 0},
        {"SCORE_TYPE", -1, &Settings::getScoring, 0},
        {"SCORE_TYPE", 2, &Settings::getScoring, 2},
        {"NEXTSCORE_TYPE", 7, &Settings::getNextScoring, 0},
        {"NEXTSCORE_TYPE", 1, &Settings::getNextScoring, 1},
        {"TOTAL_GAMES", -5, &Settings::getTotalGames, 0},
        {"TOTAL_WINS", INT_MIN, &Settings::getTotalWins, 0},
        {"DAILY_WON", -1, &Settings::getNumChallengesWon, 0},
        {"DAILY_CHANCE", INT_MAX, &Settings::getNoobCounter, 0},
        {"DAILY_CHANCE", 5, &Settings::getNoobCounter, 5},
        {"CURRENT_POT", INT_MIN, &Settings::getWinnings, 0},
        {"CURRENT_POT", -104, &Settings::getWinnings, -104},
        {"CHALLENGE_MODE_COMPLETED", 400, &Settings::getChallengeFinished, -1},
        {"LIKED_GAME", 2, &Settings::getLikesGame, -1},
        {"VOTED_GAME", 9, &Settings::getVotedGame, -1},
    };
    for (const auto& c : cases) {
        // Each file holds a single key, written past the setters, so the value read can come from
        // nothing else.
        std::ofstream(file, std::ios::trunc) << "{\"" << c.key << "\": " << c.stored << "}";
        Settings* s = restart();
        EXPECT_EQ((s->*c.get)(), c.expected) << c.key << " = " << c.stored;
    }
}

// One more than INT_MAX would overflow a signed int, which is undefined and in practice gives a
// negative total that the next load would reset to 0.
TEST_F(SettingsTest, CountersStopAtTheirMaximum) {
    std::ofstream(file, std::ios::trunc) << "{\"TOTAL_GAMES\": 2147483647, \"TOTAL_WINS\": 2147483647, "
                                            "\"DAILY_WON\": 2147483647}";
    Settings* s = restart();
    s->incrementGames();
    // Outside a challenge this counts toward the total wins; the second call, in challenge mode,
    // counts toward the challenges won. Both paths need their own limit.
    s->incrementWins();
    s->setChallengeMode(true);
    s->incrementWins();
    s->setChallengeMode(false);
    EXPECT_EQ(s->getTotalGames(), INT_MAX);
    EXPECT_EQ(s->getTotalWins(), INT_MAX);
    EXPECT_EQ(s->getNumChallengesWon(), INT_MAX);
}

}  // namespace
