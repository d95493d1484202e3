// The real game in a window on a virtual X display, left alone: it sleeps
// instead of stepping 60 frames a second, and what it set for itself (the
// header's clock, the footer's hide) still comes on time.
#include "game_run.h"
#include "virtual_display.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kXdotool = "/usr/bin/xdotool";

class IdleWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (display().name().empty()) GTEST_SKIP() << "no Xvfb to open a window on";
    }

    // How a run starts: its arguments, its data folder, what a player does.
    struct Start {
        std::vector<std::string> args{};
        bool firstStart = false;  // no settings yet: the first-start notice shows
        bool savedGame = false;   // a deal left on the table: it comes back paused
        std::function<void()> whileRunning{};
    };
    // What the run's state dump said as it left.
    struct Left {
        int frames = -1;
        int state = -1;
        bool popupShown = false;
        std::string timeText;
        double playTimeMs = 0;
        bool footerShown = false;
        std::string output;
    };
    // The game in a window, in real time, until SIGTERM after `seconds`.
    static Left runFor(const Start& start, double seconds) {
        GameFixture f;
        std::filesystem::create_directories(f.dataDir());
        if (!start.firstStart) std::ofstream(f.dataDir() + "/settings.json") << "{\"StylePopup\": true}";
        if (start.savedGame) {
            auto dealt = f.run({"--new-deal", "--frames", "3"});
            EXPECT_EQ(dealt.exitCode, 0) << dealt.output;
        }
        Launch launch;
        launch.headless = false;
        launch.environment = {{"DISPLAY", display().name()},
                              {"XDG_CONFIG_HOME", f.path("config")},
                              {"SDL_AUDIODRIVER", "dummy"},
                              // No session bus: SDL would start one through the display, and
                              // runs side by side wait seconds on each other's start.
                              {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent"},
                              {"LSAN_OPTIONS", "print_suppressions=0:suppressions=" VERDANELL_WINDOW_LEAKS}};
        launch.unset = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
        launch.whileRunning = start.whileRunning;
        launch.stopAfterSeconds = seconds;
        std::vector<std::string> args = start.args;
        args.insert(args.end(), {"--size", "1280x720", "--dump-state", f.path("left.json")});
        auto run = f.run(args, launch);
        Left left;
        left.output = run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        auto dump = f.readJson("left.json");
        if (!dump) {
            ADD_FAILURE() << "no state dump: " << run.output;
            return left;
        }
        const auto& d = *dump;
        left.frames = d["frame"].GetInt();
        left.state = d["state"].GetInt();
        left.popupShown = d["popup"]["shown"].GetBool();
        left.timeText = d["header"]["timeText"].GetString();
        left.playTimeMs = d["header"]["playTimeMs"].GetDouble();
        left.footerShown = d["footer"]["shown"].GetBool();
        return left;
    }

    static const VirtualDisplay& display() {
        static VirtualDisplay server;
        return server;
    }
};

// Each screen runs for 5 s and for 8 s: the frames of the last 3 s are the
// idle ones (60 a second would be 180). The runs go side by side.
TEST_F(IdleWindowTest, AGameLeftAloneStepsAHandfulOfFramesNotSixtyASecond) {
    struct Case {
        const char* screen;
        Start start;
        int state;
        int mostIdleFrames;
    };
    const Case cases[] = {
        {"a new deal", {{"--new-deal"}}, 1, 10},
        {"the pause screen of a saved deal", {.savedGame = true}, 2, 10},
        // The daily challenge button shines: 17 frames every 2.52 s, and a frame after each.
        {"the home screen", {}, 0, 60},
        {"the home screen under the first-start notice", {.firstStart = true}, 0, 60},
    };
    std::vector<std::future<Left>> early, late;
    for (const Case& c : cases) {
        early.push_back(std::async(std::launch::async, [&c] { return runFor(c.start, 5); }));
        late.push_back(std::async(std::launch::async, [&c] { return runFor(c.start, 8); }));
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        Left at5 = early[i].get(), at8 = late[i].get();
        // A start starved of the processor (eight games on a loaded machine)
        // steps fewer frames of the deal's animation than its twin, which
        // reads as idle frames: such a pair runs once more, alone.
        if (at8.frames - at5.frames > c.mostIdleFrames) {
            auto again = std::async(std::launch::async, [&c] { return runFor(c.start, 5); });
            at8 = runFor(c.start, 8);
            at5 = again.get();
        }
        EXPECT_EQ(at8.state, c.state) << c.screen << at8.output;
        EXPECT_EQ(at8.popupShown, c.start.firstStart) << c.screen;
        EXPECT_LE(at8.frames - at5.frames, c.mostIdleFrames)
            << c.screen << ": " << at5.frames << " frames after 5 s, " << at8.frames << " after 8 s";
    }
}

// The first move starts the clock and a tap on the table shows the footer;
// then nobody plays. The time text still follows each second, the footer
// hides 2 s after the tap, and the frames stay few.
TEST_F(IdleWindowTest, AsleepTheClockTicksEachSecondAndTheFooterHidesOnTime) {
    if (!std::filesystem::exists(kXdotool)) GTEST_SKIP() << "no xdotool to play with";
    const std::string display = "DISPLAY=" + IdleWindowTest::display().name() + " ";
    auto play = [&] {
        // Space draws from the stock (the first move); a click on the empty
        // table in the window's bottom-left corner shows the footer, and the
        // pointer then leaves the footer's band, so the bar may hide. The
        // window is found by its class: its title names the deal.
        const std::string window =
            "$(" + display + kXdotool + " search --sync --classname '^verdanell$' | head -n 1)";
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        const std::string command = display + kXdotool + " mousemove --window " + window +
                                    " 5 715 key space click 1" + " mousemove --window " + window + " 640 300";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
    };
    const Left run = runFor({.args = {"--new-deal"}, .whileRunning = play}, 6.2);
    ASSERT_EQ(run.state, 1) << run.output;
    ASSERT_GT(run.playTimeMs, 3500) << "the space key made the first move";
    // The text shows the whole seconds of the last tick; the dump may fall
    // just after a second's start, before its frame.
    const int seconds = static_cast<int>(run.playTimeMs / 1000);
    const std::string expected = "0:0" + std::to_string(seconds);
    const std::string before = "0:0" + std::to_string(seconds - 1);
    EXPECT_TRUE(run.timeText == expected || (run.timeText == before && run.playTimeMs - seconds * 1000 < 50))
        << run.timeText << " after " << run.playTimeMs << " ms of play";
    EXPECT_FALSE(run.footerShown) << "hidden 2 s after the tap";
    EXPECT_LT(run.frames, 150) << "at 60 a second: 370";
}

// A real pointer moved into the footer's band brings the bar and holds it
// there, asleep, well past the two seconds.
TEST_F(IdleWindowTest, APointerRestingInTheFootersBandHoldsTheBar) {
    if (!std::filesystem::exists(kXdotool)) GTEST_SKIP() << "no xdotool to play with";
    const std::string display = "DISPLAY=" + IdleWindowTest::display().name() + " ";
    auto rest = [&] {
        const std::string window =
            "$(" + display + kXdotool + " search --sync --classname '^verdanell$' | head -n 1)";
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        const std::string command = display + kXdotool + " mousemove --window " + window +
                                    " 640 300 sleep 0.2" + " mousemove --window " + window + " 300 712";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
    };
    const Left run = runFor({.args = {"--new-deal"}, .whileRunning = rest}, 6);
    ASSERT_EQ(run.state, 1) << run.output;
    EXPECT_TRUE(run.footerShown) << "4 s after the pointer came to rest on the bar";
    EXPECT_LT(run.frames, 150) << "holding the bar costs no frames";
}

}  // namespace
