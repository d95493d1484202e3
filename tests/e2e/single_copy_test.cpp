// One running copy per data folder: a second start is refused, or sends the
// first copy's window forward.
#include "game_run.h"
#include "virtual_display.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

// Counts line breaks, so a message of one line gives 1 only if it ends in a break.
std::size_t lines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The fixture f owns the data folder that both copies compete for. Each test picks how the two
// copies start, lets secondStart run them together and then judges their exit codes and output,
// and the first copy's dump.
class SingleCopyTest : public ::testing::Test {
protected:
    // A second start on the first's data folder while the first runs; the
    // first gets SIGTERM once the second has ended.
    GameRun secondStart(const Launch& firstLaunch, const Launch& secondLaunch, GameRun& first) {
        // A second fixture keeps the second copy's dump apart from the first's; its own data
        // folder is not used, since the second start is pointed at f's.
        GameFixture other;
        GameRun second;
        Launch launch = firstLaunch;
        // The callback refers to locals of this function, which is fine because f.run below
        // returns only after the first copy has ended.
        launch.whileRunning = [&] {
            // Once the first has noted itself in the lock, it holds the folder.
            const auto lock = f.dataDir() + "/verdanell.lock";
            // Without a limit, a first copy that failed to start would leave the test waiting for
            // ever.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            std::error_code ec;
            // An empty lock file is not enough: the first copy may have created it without having
            // written its note yet. The error code keeps both calls from throwing while the file
            // is still absent.
            while (!(std::filesystem::exists(lock, ec) && std::filesystem::file_size(lock, ec) > 0) &&
                   std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            Launch l = secondLaunch;
            l.ownDataDir = false;
            second = other.run(
                {"--frames", "3", "--data-dir", f.dataDir(), "--dump-state", other.path("s.json")}, l);
            // The dump is written only by a copy that gets to run, so its absence shows that the
            // second start stopped before playing, whatever its exit code.
            EXPECT_FALSE(std::filesystem::exists(other.path("s.json"))) << "the second copy ran a game";
        };
        launch.stopAfterSeconds = 0.5;  // counted from the start, so: as soon as the second has ended
        first = f.run({"--new-deal", "--dump-state", f.path("first.json")}, launch);
        return second;
    }
    // A launch with a real window on the virtual display. Unsetting the two variables keeps SDL
    // from picking the desktop's Wayland session or a forced video driver instead, and the dummy
    // audio driver needs no sound device.
    Launch windowed() {
        Launch launch;
        launch.headless = false;
        launch.environment = {{"DISPLAY", display().name()},
                              {"XDG_CONFIG_HOME", f.path("config")},
                              {"SDL_AUDIODRIVER", "dummy"},
                              {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent"},
                              {"LSAN_OPTIONS", "print_suppressions=0:suppressions=" VERDANELL_WINDOW_LEAKS}};
        launch.unset = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
        return launch;
    }
    static const VirtualDisplay& display() {
        // Started on first use and shared by the tests that open a window; the headless test never
        // starts it.
        static VirtualDisplay server;
        return server;
    }
    GameFixture f;
};

TEST_F(SingleCopyTest, ASecondHeadlessStartIsRefusedWithOneLine) {
    GameRun first;
    auto second = secondStart(Launch{}, Launch{}, first);
    EXPECT_EQ(second.exitCode, 2) << second.output;
    // A result of 0 means the output begins with this text. The process number that follows
    // differs from run to run and is left out.
    EXPECT_EQ(
        second.output.rfind("verdanell: another copy of the game runs on " + f.dataDir() + "/ (process ", 0),
        0u)
        << second.output;
    EXPECT_EQ(lines(second.output), 1u) << second.output;
    EXPECT_EQ(first.exitCode, 0) << first.output;
    auto dump = f.readJson("first.json");
    ASSERT_TRUE(dump) << first.output;
    // The refused start must leave the first copy still playing its deal.
    EXPECT_EQ((*dump)["state"].GetInt(), 1);

    // The folder is free again once the first has ended.
    auto after = f.run({"--frames", "3", "--dump-state", f.path("after.json")});
    // Started without --new-deal, so it takes up the saved game; the same deal record shows that
    // the first copy's save is intact and the lock no longer bars the folder.
    EXPECT_EQ(after.exitCode, 0) << after.output;
    auto resumed = f.readJson("after.json");
    ASSERT_TRUE(resumed);
    EXPECT_EQ((*resumed)["dealRecord"], (*dump)["dealRecord"]);
}

TEST_F(SingleCopyTest, ASecondWindowedStartBringsTheFirstWindowForward) {
    if (display().name().empty()) GTEST_SKIP() << "no Xvfb to open a window on";
    GameRun first;
    auto second = secondStart(windowed(), windowed(), first);
    // Handing over to the running window counts as success, so the code is 0 here and not the 2 of
    // a refusal.
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("its window was brought forward"), std::string::npos) << second.output;
    EXPECT_EQ(lines(second.output), 1u) << second.output;
    EXPECT_EQ(first.exitCode, 0) << first.output;
    auto dump = f.readJson("first.json");
    ASSERT_TRUE(dump) << first.output;
    // The first copy counts the requests it has met, and one second start must make exactly one.
    EXPECT_EQ((*dump)["host"]["broughtForward"].GetInt(), 1);
}

TEST_F(SingleCopyTest, AWindowedStartBesideAHeadlessCopyIsRefused) {
    if (display().name().empty()) GTEST_SKIP() << "no Xvfb to open a window on";
    GameRun first;
    // The first copy has no window to bring forward, so the second is refused although it could
    // open one itself.
    auto second = secondStart(Launch{}, windowed(), first);
    EXPECT_EQ(second.exitCode, 2) << second.output;
    EXPECT_NE(second.output.find("without a window; quit it first"), std::string::npos) << second.output;
    EXPECT_EQ(lines(second.output), 1u) << second.output;
    EXPECT_EQ(first.exitCode, 0) << first.output;
    auto dump = f.readJson("first.json");
    ASSERT_TRUE(dump) << first.output;
    EXPECT_EQ((*dump)["host"]["broughtForward"].GetInt(), 0) << "a headless copy has no window to send";
}

}  // namespace
