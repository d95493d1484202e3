// The game in a real window on a virtual X display: the window opens as
// the player left it, and a damaged record of it is ignored.
#include "game_run.h"
#include "virtual_display.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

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
    EXPECT_EQ(screenOf({"--frames", "5"}), std::make_pair(1600.0, 1200.0)) << "the next start is fullscreen again";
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
    auto script = f.script("support.txt", "frames 5\ntapitem startPushed\nsettle\nkey escape\nframes 20\n"
                                          "tapitem helpPushed\nframes 45\ndump " + f.path("before.json") +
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

}  // namespace
