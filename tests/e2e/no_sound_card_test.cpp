// The game in a window on a machine whose sound card is missing: one line of
// ours says so, and nothing from the libraries below comes with it.
#include "game_run.h"
#include "virtual_display.h"

#include <gtest/gtest.h>

namespace {

TEST(NoSoundCardTest, OnlyOurOneLineIsPrinted) {
    const VirtualDisplay display;
    if (display.name().empty()) GTEST_SKIP() << "no Xvfb to open a window on";
    GameFixture f;
    Launch launch;
    launch.headless = false;
    // A card that no machine has, through the driver that prints the most.
    launch.environment = {{"DISPLAY", display.name()},
                          {"XDG_CONFIG_HOME", f.path("config")},
                          {"SDL_AUDIODRIVER", "alsa"},
                          {"AUDIODEV", "hw:31"},
                          {"LSAN_OPTIONS", "print_suppressions=0:suppressions=" VERDANELL_WINDOW_LEAKS}};
    launch.unset = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    auto run = f.run({"--frames", "10", "--dump-state", f.path("s.json")}, launch);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(f.readJson("s.json")) << "the game did not run on";
    EXPECT_EQ(run.output.rfind("verdanell: no audio device could be opened (", 0), 0u) << run.output;
    EXPECT_NE(run.output.find("); running without sound output\n"), std::string::npos) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
}

}  // namespace
