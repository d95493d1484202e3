// How a run of the game ends and what it leaves: lost settings, signals, and
// scripts that are refused before anything is written.
#include "game_run.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Starts the real binary through GameFixture and judges each run by its exit code, its printed
// output, the files left in the data folder and the JSON dumps. The tests on lost settings and on
// signals start the game a second time in the same folder and compare the two dumps, so the order
// of runs matters. The test on refused arguments compares file contents instead, read whole before
// and after by readFile, which gives an empty string for a file it cannot open.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(LifecycleTest, ASavedDealIsResumedWhateverHappenedToTheSettings) {
    // One way to lose the settings. The damage function gets the path of settings.json and runs
    // between the two starts, while no game is running.
    struct Loss {
        const char* what;
        std::function<void(const std::string&)> damage;
        bool rebuilt;  // settings.json is a whole file again afterwards
    };
    // Each temporary ofstream closes at the end of its statement, so the damage is on disk before
    // the next start. The folder is the one case with rebuilt false, and its text is not read
    // back.
    const Loss losses[] = {
        {"missing", [](const std::string& p) { fs::remove(p); }, true},
        {"empty", [](const std::string& p) { std::ofstream(p, std::ios::trunc); }, true},
        {"cut short",
         [](const std::string& p) { std::ofstream(p, std::ios::trunc) << "{\"StylePopup\": tr"; }, true},
        {"without the key", [](const std::string& p) { std::ofstream(p, std::ios::trunc) << "{}"; }, true},
        {"key false",
         [](const std::string& p) { std::ofstream(p, std::ios::trunc) << "{\"StylePopup\": false}"; }, true},
        {"a folder", [](const std::string& p) { fs::remove(p), fs::create_directory(p); }, false},
    };
    for (const auto& loss : losses) {
        // A new fixture for each case, so that no case starts from the settings another one left
        // behind.
        GameFixture f;
        auto deal =
            f.run({"--fixed-step", "16", "--new-deal", "--frames", "3", "--dump-state", f.path("deal.json")});
        ASSERT_EQ(deal.exitCode, 0) << deal.output;
        const std::string settings = f.dataDir() + "/settings.json";
        loss.damage(settings);

        // Started without --new-deal, so the deal in the second dump can only be the saved one.
        auto again = f.run({"--fixed-step", "16", "--frames", "3", "--dump-state", f.path("again.json")});
        ASSERT_EQ(again.exitCode, 0) << loss.what << again.output;
        auto before = f.readJson("deal.json"), after = f.readJson("again.json");
        ASSERT_TRUE(before && after) << loss.what;
        EXPECT_EQ((*after)["state"].GetInt(), 2) << loss.what << ": the deal was not resumed";
        EXPECT_FALSE((*after)["popup"]["shown"].GetBool()) << loss.what;
        EXPECT_EQ((*after)["dealRecord"], (*before)["dealRecord"]) << loss.what;
        EXPECT_EQ((*after)["columns"], (*before)["columns"]) << loss.what;
        EXPECT_TRUE(fs::exists(f.dataDir() + "/currentGame")) << loss.what;
        if (loss.rebuilt) {
            const std::string text = readFile(settings);
            // Searched as plain text, so the space after the colon counts too. None of the damaged
            // files held DRAW_TYPE, so finding it shows that the defaults were written out as
            // well, not only the popup key.
            EXPECT_NE(text.find("\"StylePopup\": true"), std::string::npos) << loss.what << text;
            EXPECT_NE(text.find("\"DRAW_TYPE\": 1"), std::string::npos) << loss.what << text;
        }
    }
}

// A refused start leaves the folder as it found it: the saved deal, the
// settings and no folder made where there was none.
TEST(LifecycleTest, ArgumentsAreCheckedBeforeAnythingIsWritten) {
    GameFixture f;
    auto deal = f.run({"--fixed-step", "16", "--new-deal", "--frames", "3"});
    ASSERT_EQ(deal.exitCode, 0) << deal.output;
    // Taken once, before the first refusal. All refusals share this fixture, so a write by one of
    // them shows in the checks that follow.
    const std::string game = readFile(f.dataDir() + "/currentGame"),
                      settings = readFile(f.dataDir() + "/settings.json");
    std::filesystem::create_directories(f.path("empty"));
    struct Refusal {
        std::vector<std::string> args;
        const char* said;
    };
    // The first script is faulty in its second line, where the tap has one coordinate instead of
    // two, hence the expected "bad.txt:2:".
    const Refusal refusals[] = {
        {{"--new-deal", "--script", f.script("bad.txt", "frames 2\ntap 10\n")}, "bad.txt:2:"},
        {{"--new-deal", "--script", f.path("no-such-script.txt")}, "cannot read the script"},
        {{"--new-deal", "--news", f.path("no-such-feed.json")}, "cannot read the news feed"},
        {{"--new-deal", "--assets", f.path("empty")}, "is not the game's assets folder"},
        {{"--new-deal", "--assets", f.path("no-such-folder")}, "is not the game's assets folder"},
        {{"--new-deal", "--assets", f.dataDir() + "/currentGame"}, "is not the game's assets folder"},
    };
    for (const auto& r : refusals) {
        // Six refusals, each tried on the folder with the saved deal and on a path that does not
        // exist, make twelve runs. The first shows that nothing is replaced, the second that
        // nothing is created.
        for (const std::string& dataDir : {f.dataDir(), f.path("fresh")}) {
            std::vector<std::string> args = r.args;
            args.insert(args.end(), {"--fixed-step", "16", "--frames", "3", "--data-dir", dataDir});
            auto run = f.run(args);
            EXPECT_EQ(run.exitCode, 2) << r.said << run.output;
            EXPECT_NE(run.output.find(r.said), std::string::npos) << run.output;
            // Exactly one line break: the refusal is a single line, with no second message after
            // it.
            EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        }
        EXPECT_EQ(readFile(f.dataDir() + "/currentGame"), game) << r.said << ": the saved deal was replaced";
        EXPECT_EQ(readFile(f.dataDir() + "/settings.json"), settings) << r.said;
        EXPECT_FALSE(fs::exists(f.path("fresh"))) << r.said << ": a data folder was made";
    }
}

// Draws every frame, so that the signal comes while a save is being written.
TEST(LifecycleTest, TermIntAndHupSaveAndQuitLeavingNoTemporaryFiles) {
    std::string draws;
    // The script has to outlast the latest signal, at 2.9 seconds, so that the game is still
    // drawing when it is told to stop.
    for (int i = 0; i < 3000; ++i) draws += "key space\nframes 1\n";
    // Late enough that a loaded machine has started the game and drawn a few times.
    const std::pair<int, double> stops[] = {{SIGTERM, 2.0}, {SIGINT, 2.3}, {SIGHUP, 2.6}, {SIGTERM, 2.9}};
    for (const auto& [signal, seconds] : stops) {
        GameFixture f;
        // The game has not run yet in this fixture, and an ofstream does not create missing
        // folders.
        fs::create_directories(f.dataDir());
        std::ofstream(f.dataDir() + "/settings.json")
            << "{\"StylePopup\": true}";  // no notice over the table
        Launch launch;
        launch.stopAfterSeconds = seconds;
        launch.stopSignal = signal;
        auto run = f.run(
            {"--new-deal", "--script", f.script("draws.txt", draws), "--dump-state", f.path("quit.json")},
            launch);
        // By default these signals kill the process, so an exit code of 0 means that the game
        // caught the signal and ended in its own way.
        EXPECT_EQ(run.exitCode, 0) << strsignal(signal) << run.output;
        for (const auto& entry : fs::directory_iterator(f.dataDir()))
            EXPECT_NE(entry.path().extension(), ".tmp") << strsignal(signal) << ": " << entry.path();

        auto again = f.run({"--fixed-step", "16", "--frames", "2", "--dump-state", f.path("again.json")});
        ASSERT_EQ(again.exitCode, 0) << again.output;
        auto quit = f.readJson("quit.json"), resumed = f.readJson("again.json");
        ASSERT_TRUE(quit && resumed) << strsignal(signal) << run.output;
        // Without a move made, the comparisons below would hold for an untouched deal and prove
        // nothing about the save.
        EXPECT_GT((*quit)["header"]["moves"].GetInt(), 0) << "the draws did not run";
        EXPECT_EQ((*resumed)["state"].GetInt(), 2) << strsignal(signal);
        EXPECT_EQ((*resumed)["header"]["moves"], (*quit)["header"]["moves"]) << strsignal(signal);
        EXPECT_EQ((*resumed)["stock"], (*quit)["stock"]) << strsignal(signal);
        EXPECT_EQ((*resumed)["waste"], (*quit)["waste"]) << strsignal(signal);
    }
}

}  // namespace
