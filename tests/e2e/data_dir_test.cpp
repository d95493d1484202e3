// Where the game keeps its files, however the folder is named.
#include "game_run.h"
#include "virtual_display.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <climits>
#include <fstream>

namespace {

// The player's own folder is the default of a game in a window only.
Launch windowed(const VirtualDisplay& display, const GameFixture& f, Launch launch) {
    // The launch comes in by value, so the additions stay out of the caller's table of cases. The
    // case's own variables remain in front, and the configuration folder moves into the fixture,
    // away from that of whoever runs the tests.
    launch.headless = false;
    launch.environment.insert(
        launch.environment.end(),
        {{"DISPLAY", display.name()},
         {"XDG_CONFIG_HOME", f.path("config")},
         {"SDL_AUDIODRIVER", "dummy"},
         {"LSAN_OPTIONS", "print_suppressions=0:suppressions=" VERDANELL_WINDOW_LEAKS}});
    // With either of these inherited, SDL could pick another video driver than X11 and the window
    // would not open on the virtual display.
    launch.unset.insert(launch.unset.end(), {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    return launch;
}

struct RelativeFolder {
    const char* what;
    Launch launch;
    // Empty means the folder has to come from the environment, and the test then starts the game
    // in a window through windowed().
    std::vector<std::string> args;
    const char* expectedDir;  // relative to the start folder
};

// Two starts from the same folder: the first deals and the second must find that deal again. A
// relative name resolved differently between the two, or against something other than the start
// folder, would show as a missing currentGame or a different deal record.
TEST(DataDirTest, ARelativeFolderKeepsTheGameAcrossRestarts) {
    const RelativeFolder cases[] = {
        {"--data-dir", {"", false, {}, {}}, {"--data-dir", "d3"}, "d3"},
        {"relative XDG_DATA_HOME", {"", false, {{"XDG_DATA_HOME", "xdg"}}, {}}, {}, "xdg/verdanell"},
        {"no HOME", {"", false, {}, {"HOME", "XDG_DATA_HOME"}}, {}, ".verdanell"},
    };
    const VirtualDisplay display;
    for (const auto& c : cases) {
        GameFixture f;
        Launch launch = c.launch;
        if (c.args.empty()) {
            // Only the cases that need a window are skipped here; the --data-dir case runs without
            // a display too.
            if (display.name().empty()) continue;  // no Xvfb for a window
            launch = windowed(display, f, launch);
        }
        // Both runs share this start folder, and the fixture is new for each case, so a deal found
        // by the second run can only be the first run's.
        launch.cwd = (f.dir() / "cwd").string();
        std::filesystem::create_directories(launch.cwd);
        std::vector<std::string> first = {"--fixed-step", "16",           "--new-deal",        "--frames",
                                          "20",           "--dump-state", f.path("first.json")};
        first.insert(first.end(), c.args.begin(), c.args.end());
        auto one = f.run(first, launch);
        ASSERT_EQ(one.exitCode, 0) << c.what << one.output;
        ASSERT_TRUE(std::filesystem::exists(launch.cwd + "/" + c.expectedDir + "/currentGame")) << c.what;

        // No --new-deal this time: with it, the deal records could not show whether the saved game
        // was picked up.
        std::vector<std::string> second = {"--fixed-step",       "16", "--frames", "3", "--dump-state",
                                           f.path("second.json")};
        second.insert(second.end(), c.args.begin(), c.args.end());
        auto two = f.run(second, launch);
        ASSERT_EQ(two.exitCode, 0) << c.what << two.output;
        auto a = f.readJson("first.json"), b = f.readJson("second.json");
        ASSERT_TRUE(a && b) << c.what;
        EXPECT_FALSE((*b)["popup"]["shown"].GetBool()) << c.what << ": the first-start notice came again";
        EXPECT_EQ((*b)["state"].GetInt(), 2) << c.what << ": the saved deal was not restored";
        EXPECT_EQ((*b)["dealRecord"], (*a)["dealRecord"]) << c.what;
        EXPECT_TRUE(std::filesystem::exists(launch.cwd + "/" + c.expectedDir + "/currentGame")) << c.what;
    }
}

// A headless run neither uses up the first-start notice nor replaces the
// player's deal: it gets a new folder, and says which.
TEST(DataDirTest, AHeadlessRunKeepsToAFolderOfItsOwnAndNamesIt) {
    GameFixture f;
    std::filesystem::create_directories(f.path("tmp"));
    // TMPDIR has to stay last in the list, since the end of the test redirects it through
    // environment.back().
    Launch launch{"",
                  false,
                  {{"XDG_DATA_HOME", f.path("xdg")}, {"HOME", f.path("home")}, {"TMPDIR", f.path("tmp")}},
                  {}};
    const std::string lead = "verdanell: headless, so the game's files are in ";
    std::vector<std::string> folders;
    for (const char* name : {"first", "second"}) {
        auto run = f.run({"--frames", "5", "--dump-state", f.path(name)}, launch);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // The notice must be the only line of output, so a single newline is expected.
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        const auto end = run.output.find(", not the player's");
        // rfind with position 0 can match only at the very start, which makes it a test for a
        // prefix. The folder's name is then whatever lies between the lead and the closing words.
        ASSERT_EQ(run.output.rfind(lead, 0), 0u) << run.output;
        ASSERT_NE(end, std::string::npos) << run.output;
        const std::string folder = run.output.substr(lead.size(), end - lead.size());
        EXPECT_EQ(folder.rfind(f.path("tmp") + "/verdanell-headless-", 0), 0u) << folder;
        EXPECT_TRUE(std::filesystem::exists(folder + "/settings.json")) << folder;
        folders.push_back(folder);
        auto dump = f.readJson(name);
        ASSERT_TRUE(dump);
        // Checked in both rounds: had the first run recorded the notice in a folder the second one
        // shares, the second dump would lack it.
        EXPECT_EQ((*dump)["popup"]["type"].GetInt(), 17) << name << ": the first-start notice was used up";
    }
    EXPECT_NE(folders[0], folders[1]);
    EXPECT_FALSE(std::filesystem::exists(f.path("xdg")));
    EXPECT_FALSE(std::filesystem::exists(f.path("home")));

    // No folder to be had: refused before anything starts.
    launch.environment.back().second = f.path("tmp") + "/missing";
    auto run = f.run({"--frames", "2", "--dump-state", f.path("s.json")}, launch);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_EQ(run.output.rfind("verdanell: cannot make a folder for a headless run", 0), 0u) << run.output;
    EXPECT_FALSE(std::filesystem::exists(f.path("s.json")));
}

TEST(DataDirTest, AFolderThatCannotBeWrittenIsRefusedAtStart) {
    GameFixture f;
    std::ofstream(f.path("plain-file")) << "not a folder";
    // A file where the folder should be, a folder below a file, and a place in /proc, where even
    // root cannot create one.
    const std::string folders[] = {f.path("plain-file"), f.path("plain-file") + "/below",
                                   "/proc/verdanell-data"};
    for (const auto& dir : folders) {
        auto run = f.run({"--frames", "2", "--data-dir", dir, "--dump-state", f.path("s.json")});
        EXPECT_EQ(run.exitCode, 2) << dir << run.output;
        EXPECT_NE(run.output.find("cannot keep the game's files in " + dir), std::string::npos) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_FALSE(std::filesystem::exists(f.path("s.json"))) << "the game started anyway";
    }
}

TEST(DataDirTest, TheRootTheSystemsFoldersAndOverlongPathsAreRefusedBeforeAnythingIsMade) {
    GameFixture f;
    std::filesystem::create_symlink("/", f.path("to-root"));
    // Each round adds 201 characters, a slash and a name of 200, so every single name is within
    // NAME_MAX and only the whole path is too long. The last entry below is the reverse: one name
    // a character over NAME_MAX.
    std::string overlong = f.path("deep");
    while (overlong.size() <= PATH_MAX) overlong += "/" + std::string(200, 'd');
    // The two paths through to-root reach / and /dev by a link, so comparing the spelling alone
    // would let them pass.
    const std::string folders[] = {"/",
                                   "/dev",
                                   "/dev/shm/verdanell",
                                   "/sys/kernel",
                                   "/proc/self",
                                   f.path("to-root"),
                                   f.path("to-root") + "/dev",
                                   overlong,
                                   f.path(std::string(NAME_MAX + 1, 'n'))};
    for (const auto& dir : folders) {
        auto run = f.run({"--frames", "2", "--data-dir", dir, "--dump-state", f.path("s.json")});
        // Cut short because the overlong path, which the message repeats, would fill the report
        // with thousands of characters.
        EXPECT_EQ(run.exitCode, 2) << dir.substr(0, 80) << run.output.substr(0, 200);
        EXPECT_EQ(run.output.rfind("verdanell: cannot keep the game's files in " + dir, 0), 0u)
            << run.output.substr(0, 200);
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output.substr(0, 200);
        EXPECT_FALSE(std::filesystem::exists(f.path("s.json")))
            << dir.substr(0, 80) << ": the game started anyway";
    }
    // The first folder on the overlong path: its absence shows that the refusal came before any
    // part of the path was created.
    EXPECT_FALSE(std::filesystem::exists(f.path("deep")));
    // /dev/shm is normally writable, so a folder could really have been made there; a refusal that
    // came too late would leave it behind.
    EXPECT_FALSE(std::filesystem::exists("/dev/shm/verdanell"));
}

}  // namespace
