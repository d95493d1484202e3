// The game in a real window on a virtual X display: the window opens as
// the player left it, and a damaged record of it is ignored.
#include "game_run.h"
#include "virtual_display.h"

#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (display().name().empty()) GTEST_SKIP() << "no Xvfb to open a window on";
        std::filesystem::create_directories(f.dataDir());
        std::ofstream(f.dataDir() + "/settings.json") << "{\"StylePopup\": true}";
        launch.headless = false;
        launch.environment = {{"DISPLAY", display().name()},
                              {"XDG_CONFIG_HOME", config()},
                              {"SDL_AUDIODRIVER", "dummy"},
                              {"LSAN_OPTIONS", "print_suppressions=0:suppressions=" VERDANELL_WINDOW_LEAKS}};
        launch.unset = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    }
    std::string config() const { return f.path("config"); }
    std::string settingsFile() const { return config() + "/verdanell/window.conf"; }
    std::string settings() const {
        std::ifstream in(settingsFile());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The screen size the game saw in a run with these arguments.
    std::pair<double, double> screenOf(std::vector<std::string> args) {
        args.insert(args.end(), {"--dump-state", f.path("window.json")});
        auto run = f.run(args, launch);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        auto dump = f.readJson("window.json");
        if (!dump) return {0, 0};
        return {(*dump)["screen"]["width"].GetDouble(), (*dump)["screen"]["height"].GetDouble()};
    }

    // Started by the first window test of the process, stopped as it ends.
    static const VirtualDisplay& display() {
        static VirtualDisplay server;
        return server;
    }
    GameFixture f;
    Launch launch;
};

TEST_F(WindowTest, TheWindowOpensAsItWasLeftAndFullscreenIsKept) {
    EXPECT_EQ(screenOf({"--frames", "5", "--size", "900x700"}), std::make_pair(900.0, 700.0));
    EXPECT_NE(settings().find("width=900\nheight=700\n"), std::string::npos) << settings();
    EXPECT_NE(settings().find("fullscreen=0"), std::string::npos);

    std::ofstream(settingsFile()) << "width=1000\nheight=640\nx=20\ny=30\nfullscreen=0\n";
    EXPECT_EQ(screenOf({"--frames", "5"}), std::make_pair(1000.0, 640.0));
    EXPECT_NE(settings().find("x=20\ny=30\n"), std::string::npos) << settings();

    // Fullscreen fills the screen; the size kept is the window's before it.
    auto script = f.script("full.txt", "frames 3\nkey f11\nframes 5\n");
    EXPECT_EQ(screenOf({"--script", script}), std::make_pair(1600.0, 1200.0));
    EXPECT_NE(settings().find("width=1000\nheight=640\n"), std::string::npos) << settings();
    EXPECT_NE(settings().find("fullscreen=1"), std::string::npos) << settings();
    EXPECT_EQ(screenOf({"--frames", "5"}), std::make_pair(1600.0, 1200.0))
        << "the next start is fullscreen again";
}

TEST_F(WindowTest, ADamagedRecordIsIgnoredAndTheWindowHasAMinimumSize) {
    std::filesystem::create_directories(config() + "/verdanell");
    for (const char* damaged : {"width=abc\nheight=640\n", "width=1000\n", "width=1000\nheight=640\nx=5\n",
                                "\x01\x02\x03", "width=1000\nheight=640\nheight=641\n"}) {
        std::ofstream(settingsFile(), std::ios::trunc) << damaged;
        EXPECT_EQ(screenOf({"--frames", "3"}), std::make_pair(1280.0, 720.0)) << damaged;
        EXPECT_NE(settings().find("width=1280\nheight=720\n"), std::string::npos) << settings();
    }
    auto [w, h] = screenOf({"--frames", "3", "--size", "200x150"});
    EXPECT_EQ(w, 360);
    EXPECT_EQ(h, 360);
    // A place on a screen that is gone and a size beyond the screen's come back on it.
    std::ofstream(settingsFile(), std::ios::trunc) << "width=5000\nheight=4000\nx=90000\ny=90000\n";
    EXPECT_EQ(screenOf({"--frames", "3"}), std::make_pair(1600.0, 1200.0));
    EXPECT_EQ(settings().find("x=90000"), std::string::npos) << settings();
}

// A desktop without a browser: xdg-open starts and gives up, as it does
// with no method to open anything. The player reads so on screen, with the address.
TEST_F(WindowTest, SupportWithNoBrowserSaysSoWithTheAddress) {
    const std::string bin = f.path("bin");
    std::filesystem::create_directories(bin);
    {
        std::ofstream opener(bin + "/xdg-open");
        opener << "#!/bin/sh\necho 'xdg-open: no method available for opening' \"$1\" >&2\nexit 3\n";
    }
    std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    launch.environment.emplace_back("PATH", bin + ":" + (path ? path : "/usr/bin:/bin"));
    const std::string shot = std::string(VERDANELL_SCREENSHOTS) + "/support_without_browser.png";
    std::filesystem::create_directories(VERDANELL_SCREENSHOTS);
    auto script =
        f.script("support.txt",
                 "frames 5\ntapitem startPushed\nsettle\nkey escape\nframes 20\n"
                 "tapitem helpPushed\nframes 45\ndump " +
                     f.path("before.json") +
                     "\nkey end\nframes 2\ntapitem launchSupport\nframes 90\nscreenshot " + shot + "\n");
    auto run = f.run({"--script", script, "--dump-state", f.path("after.json")}, launch);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto before = f.readJson("before.json"), after = f.readJson("after.json");
    ASSERT_TRUE(before && after);
    EXPECT_STREQ((*before)["notice"].GetString(), "");
    const std::string notice = (*after)["notice"].GetString();
    EXPECT_NE(notice.find("No web browser"), std::string::npos) << notice;
    EXPECT_NE(notice.find(VERDANELL_SUPPORT_URL), std::string::npos) << notice;
    EXPECT_EQ((*after)["state"].GetInt(), 7) << "the help stays open under the notice";
}

// Leaving fullscreen gives back the window as it was before, though a bare
// display server keeps the full screen's size.
TEST_F(WindowTest, FullscreenTwiceGivesBackTheWindowAsItWas) {
    std::filesystem::create_directories(config() + "/verdanell");
    std::ofstream(settingsFile()) << "width=1000\nheight=640\nx=20\ny=30\nfullscreen=0\n";
    auto script = f.script("twice.txt", "frames 3\nkey f11\nframes 20\nkey f11\nframes 20\n");
    EXPECT_EQ(screenOf({"--script", script}), std::make_pair(1000.0, 640.0));
    EXPECT_NE(settings().find("width=1000\nheight=640\nx=20\ny=30\nfullscreen=0\n"), std::string::npos)
        << settings();
}

// The same game under a window manager (openbox), which frames the window
// with a title bar and places it by that frame.
class ManagedWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display().managed()) GTEST_SKIP() << "no Xvfb with openbox to open a window on";
        std::filesystem::create_directories(f.dataDir());
        std::ofstream(f.dataDir() + "/settings.json") << "{\"StylePopup\": true}";
        std::filesystem::create_directories(config() + "/verdanell");
        launch.headless = false;
        launch.environment = {{"DISPLAY", display().name()},
                              {"XDG_CONFIG_HOME", config()},
                              {"SDL_AUDIODRIVER", "dummy"},
                              {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent"},
                              {"LSAN_OPTIONS", "print_suppressions=0:suppressions=" VERDANELL_WINDOW_LEAKS}};
        launch.unset = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    }
    std::string config() const { return f.path("config"); }
    std::string settingsFile() const { return config() + "/verdanell/window.conf"; }
    std::string settings() const {
        std::ifstream in(settingsFile());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    int setting(const std::string& key) const {
        const std::string text = settings();
        const auto at = text.find("\n" + key + "=");
        return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + key.size() + 2);
    }
    // The window's frame on the screen, as the display server has it.
    struct Frame {
        int x = -1, y = -1, width = 0, height = 0;  // x, y: the frame's corner; size: the window's inside
    };
    // Runs the game (the script, if any, then four seconds more) and reads its frame meanwhile.
    Frame runAndLook(const std::string& script = "") {
        Frame frame;
        // The dump says the script is through; the frame is read in the wait after it.
        const std::string ready = f.path("ready.json");
        std::filesystem::remove(ready);
        const std::string text = script + "frames 30\ndump " + ready + "\nwait 4000\n";
        Launch l = launch;
        l.whileRunning = [&, ready] {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!std::filesystem::exists(ready) && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            // Bounded, so a window that never shows fails the test instead of hanging it.
            const std::string on = "DISPLAY=" + display().name() + " timeout 20 ";
            const std::string command = on + "xwininfo -id $(" + on +
                                        "xdotool search --sync --classname '^verdanell$' | head -n 1) > " +
                                        f.path("xwininfo.txt");
            EXPECT_EQ(std::system(command.c_str()), 0) << command;
        };
        auto run = f.run({"--script", f.script("look.txt", text)}, l);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::ifstream in(f.path("xwininfo.txt"));
        int absX = 0, absY = 0, relX = 0, relY = 0;
        for (std::string line; std::getline(in, line);) {
            auto value = [&](const char* label, int& out) {
                if (const auto at = line.find(label); at != std::string::npos)
                    out = std::atoi(line.c_str() + at + std::strlen(label));
            };
            value("Absolute upper-left X:", absX);
            value("Absolute upper-left Y:", absY);
            value("Relative upper-left X:", relX);
            value("Relative upper-left Y:", relY);
            value("Width:", frame.width);
            value("Height:", frame.height);
        }
        frame.x = absX - relX;
        frame.y = absY - relY;
        return frame;
    }

    static const VirtualDisplay& display() {
        static VirtualDisplay server(VirtualDisplay::Manager::Openbox);
        return server;
    }
    GameFixture f;
    Launch launch;
};

// Each start used to put the window a title bar lower than the last: the
// inside's place was kept and given back as the frame's.
TEST_F(ManagedWindowTest, TheWindowComesBackWhereItWasStartAfterStart) {
    std::ofstream(settingsFile()) << "width=900\nheight=600\nx=1\ny=60\nfullscreen=0\n";
    for (int start = 1; start <= 3; ++start) {
        const Frame frame = runAndLook();
        EXPECT_EQ(frame.x, 1) << "start " << start;
        EXPECT_EQ(frame.y, 60) << "start " << start;
        EXPECT_EQ(frame.width, 900);
        EXPECT_EQ(setting("x"), 1) << settings();
        EXPECT_EQ(setting("y"), 60) << settings();
    }
}

// A window left partly off the screen, larger than it, or on a screen that
// is gone opens wholly on the screen, and is kept so.
TEST_F(ManagedWindowTest, AWindowPartlyOffTheScreenComesBackWhollyOnIt) {
    struct Case {
        const char* conf;
        int width, height;  // the inside's size it opens with
    };
    const Case cases[] = {
        {"width=900\nheight=600\nx=1400\ny=1000\n", 900, 600},
        {"width=900\nheight=600\nx=-300\ny=-100\n", 900, 600},
        {"width=1800\nheight=1400\nx=0\ny=0\n", 0, 0},
        {"width=900\nheight=600\nx=5000\ny=5000\n", 900, 600},
    };
    for (const Case& c : cases) {
        std::ofstream(settingsFile(), std::ios::trunc) << c.conf;
        const Frame frame = runAndLook();
        EXPECT_GE(frame.x, 0) << c.conf;
        EXPECT_GE(frame.y, 0) << c.conf;
        // The frame's sides and foot are a few pixels; its title bar is within the place above the inside.
        EXPECT_LE(frame.x + frame.width, 1600 - 1) << c.conf;
        EXPECT_LE(frame.y + frame.height, 1200 - 1) << c.conf;
        if (c.width > 0) {
            EXPECT_EQ(frame.width, c.width) << c.conf;
            EXPECT_EQ(frame.height, c.height) << c.conf;
        }
        EXPECT_GE(setting("x"), 0) << settings();
        EXPECT_GE(setting("y"), 0) << settings();
        EXPECT_LE(setting("x") + setting("width"), 1600) << settings();
        EXPECT_LE(setting("y") + setting("height"), 1200) << settings();
    }
}

// Fullscreen and back under the window manager: the same place again.
TEST_F(ManagedWindowTest, FullscreenTwiceGivesBackTheSamePlace) {
    std::ofstream(settingsFile()) << "width=900\nheight=600\nx=100\ny=80\nfullscreen=0\n";
    const Frame frame = runAndLook("frames 3\nkey f11\nframes 30\nkey f11\nframes 30\n");
    EXPECT_EQ(frame.x, 100);
    EXPECT_EQ(frame.y, 80);
    EXPECT_EQ(frame.width, 900);
    EXPECT_EQ(frame.height, 600);
    EXPECT_NE(settings().find("width=900\nheight=600\nx=100\ny=80\nfullscreen=0\n"), std::string::npos)
        << settings();
}

}  // namespace
