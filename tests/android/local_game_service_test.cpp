/*
 * Runs the desktop game service on real files in a temporary directory made for each test, with a
 * virtual clock at noon UTC so that the daily boards are predictable. Commands the service wants
 * to start are recorded in a list instead of being run. Persistence is checked by building a
 * second service on the same directory, and the last test reaches the service through the bridge's
 * own functions. Tear-down returns to the wall clock, clears the installed side and deletes the
 * directory.
 */
#include "desktop/local_game_service.h"

#include "android/java_bridge.h"
#include "desktop/desktop_java_side.h"
#include "engine/clock.h"
#include "engine/files.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using desktop::LocalGameService;
using Argv = std::vector<std::string>;

// 2026-03-10T12:00:00Z, a day's boards' middle.
constexpr double kNoon = 1773144000000.0;
// In milliseconds, like the clock: noon plus 20 of these is 08:00 the next morning, and 60000 less
// is 07:59.
constexpr double kHour = 3600000.0;

class LocalGameServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep test binaries that run at the same time out of
        // each other's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("verdanell-service-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes leftovers but creates nothing, so the service has to cope with a directory that
        // doesn't exist yet.
        std::filesystem::remove_all(dir_);
        engine::Files::setWritableDir(dir_.string());
        engine::Clock::useVirtual(kNoon);
    }
    void TearDown() override {
        engine::Clock::useWall();
        // The bridge is global, so a side left installed would still answer in later tests.
        bridge::install(nullptr);
        std::filesystem::remove_all(dir_);
    }
    // The default name holds an ampersand, both angle brackets and double quotes, which gives the
    // page test something to escape.
    std::unique_ptr<LocalGameService> service(const std::string& player = "Ana <&> \"Lee\"") {
        // The launcher captures the fixture, so a service must not outlive it; returning true
        // reports a started command without starting one.
        return std::make_unique<LocalGameService>(engine::Files::writablePath(), player,
                                                  [this](const Argv& argv) {
                                                      opened.push_back(argv);
                                                      return true;
                                                  });
    }
    // A missing file reads as an empty string, so the content checks that follow fail instead of
    // this helper.
    std::string read(const std::string& name) const {
        std::ifstream in(dir_ / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path dir_;
    std::vector<Argv> opened;
};

TEST_F(LocalGameServiceTest, SignInAchievementsBoardsAndRemindersSurviveARestart) {
    auto s = service();
    EXPECT_FALSE(s->isLoggedIn());
    EXPECT_TRUE(s->login());
    // Both ends of the range are tried: 0 and 59 are accepted, 60 is refused. Boards likewise stop
    // at 14, so 15 is refused.
    EXPECT_TRUE(s->postAchievement(0));
    EXPECT_TRUE(s->postAchievement(59));
    EXPECT_FALSE(s->postAchievement(60));
    EXPECT_FALSE(s->postScore(15, 1));
    EXPECT_TRUE(s->postScore(3, 5000));
    EXPECT_TRUE(s->postScore(3, 4000));  // not better: the best stays
    EXPECT_TRUE(s->postScore(4, 90000));
    EXPECT_TRUE(s->postScore(4, 80000));  // a faster time is better
    EXPECT_TRUE(s->setRemindersEnabled(false));
    EXPECT_FALSE(std::filesystem::exists(dir_ / (std::string(LocalGameService::kFileName) + ".tmp")));

    // The first service still exists here, so the second one can only see what was already written
    // when each call returned, not something saved on destruction.
    auto again = service();
    EXPECT_TRUE(again->isLoggedIn());
    EXPECT_EQ(again->achievements(), (std::set<int>{0, 59}));
    ASSERT_EQ(again->board(3).size(), 1u);
    EXPECT_EQ(again->board(3)[0].value, 5000);
    EXPECT_EQ(again->board(4)[0].value, 80000);
    // The optional must hold false; an empty one would mean that the choice was not stored.
    EXPECT_EQ(again->remindersEnabled(), std::optional<bool>(false));
    rapidjson::Document doc;
    doc.Parse(read(LocalGameService::kFileName).c_str());
    ASSERT_TRUE(doc.IsObject());
    // All fifteen boards are in the file, although only two of them received a score.
    EXPECT_EQ(doc["boards"].Size(), 15u);
}

TEST_F(LocalGameServiceTest, DailyBoardsHoldTodaysResultsInTheArrayTheGameReads) {
    auto s = service("Ana");
    // Without a result the array still has three strings, starting with "-1". Board 11 is not a
    // daily board and gives no array at all.
    EXPECT_EQ(s->loadDailyResults(12), (std::vector<std::string>{"-1", "", ""}));
    EXPECT_FALSE(s->loadDailyResults(11));
    s->postScore(12, 8123);
    s->postScore(13, 95000);
    s->postScore(14, 97);
    // One result doubles the array to six strings, with the score text in third and last place.
    // Each board has its own format: 8123 becomes "8,123", 95000 ms is 95 seconds and so "1:35",
    // and 97 stays plain.
    EXPECT_EQ(s->loadDailyResults(12), (std::vector<std::string>{"1", "", "8,123", "1", "Ana", "8,123"}));
    EXPECT_EQ(s->loadDailyResults(13), (std::vector<std::string>{"1", "", "1:35", "1", "Ana", "1:35"}));
    EXPECT_EQ(s->loadDailyResults(14), (std::vector<std::string>{"1", "", "97", "1", "Ana", "97"}));

    // The day's boards turn at 08:00 UTC: still there at 07:59 the next morning, gone at 08:00.
    engine::Clock::useVirtual(kNoon + 20 * kHour - 60000);
    EXPECT_EQ(s->loadDailyResults(12)->size(), 6u);
    engine::Clock::useVirtual(kNoon + 20 * kHour);
    EXPECT_EQ(s->loadDailyResults(12), (std::vector<std::string>{"-1", "", ""}));
}

TEST_F(LocalGameServiceTest, TheBoardPageEscapesEveryText) {
    auto s = service();
    s->postScore(9, 7000);
    EXPECT_TRUE(s->showLeaderboard(9));
    ASSERT_EQ(opened.size(), 1u);
    // The command is a list of separate arguments, so the path needs no shell quoting.
    EXPECT_EQ(opened[0], (Argv{"xdg-open", (dir_ / LocalGameService::kBoardPage).string()}));
    const std::string page = read(LocalGameService::kBoardPage);
    EXPECT_NE(page.find("Ana &lt;&amp;&gt; &quot;Lee&quot;"), std::string::npos) << page;
    // Finding the escaped name isn't enough: the raw characters must not appear in a second place
    // on the page either.
    EXPECT_EQ(page.find("<&>"), std::string::npos);
    EXPECT_NE(page.find("7,000"), std::string::npos);
    EXPECT_FALSE(s->showLeaderboard(-1));
    EXPECT_EQ(desktop::escapeHtml("a'b"), "a&#39;b");
}

TEST_F(LocalGameServiceTest, ADamagedFileIsKeptAsideAndTheServiceStartsEmpty) {
    // Needed because set-up leaves no directory behind, and opening a stream doesn't create one.
    std::filesystem::create_directories(dir_);
    // The temporary stream closes at the end of this statement, so the cut-off JSON is on disk
    // before the service reads it.
    std::ofstream(dir_ / LocalGameService::kFileName) << "{\"signedIn\": tru";
    auto s = service();
    EXPECT_FALSE(s->isLoggedIn());
    EXPECT_TRUE(std::filesystem::exists(dir_ / (std::string(LocalGameService::kFileName) + ".damaged")));
}

TEST_F(LocalGameServiceTest, TheDesktopJavaSideReachesTheService) {
    // The service gets no launcher here, which is enough because this test never opens a board
    // page.
    bridge::install(std::make_shared<desktop::DesktopJavaSide>(
        "en", [](const Argv&) { return true; },
        std::make_shared<LocalGameService>(engine::Files::writablePath(), "Bo", nullptr)));
    EXPECT_FALSE(bridge::isLoggedIn());
    EXPECT_TRUE(bridge::login());
    EXPECT_TRUE(bridge::isLoggedIn());
    EXPECT_TRUE(bridge::postScore(14, 101));
    EXPECT_EQ(bridge::loadDailyResults(14), (std::vector<std::string>{"1", "", "101", "1", "Bo", "101"}));
    EXPECT_TRUE(bridge::setNotificationsEnabled(true));
    EXPECT_TRUE(bridge::logout());
    EXPECT_FALSE(bridge::isLoggedIn());
}

}  // namespace
