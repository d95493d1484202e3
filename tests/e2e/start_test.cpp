// The game binary started as a new player would, headless.
#include "game_run.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// Arguments for a five-frame run in a 720 by 1280 window that leaves a dump and a screenshot in
// the fixture's folder. The test below takes its expected width, orientation and frame number from
// these values, so change both together.
std::vector<std::string> portraitRun(const GameFixture& f) {
    return {"--size",       "720x1280",       "--frames",     "5",
            "--dump-state", f.path("s.json"), "--screenshot", f.path("s.png")};
}

// One run gives the exit code, the dump and the picture. The first two are asserted rather than
// expected, because everything after them reads from the dump.
TEST(StartTest, FirstStartOpensHomeAndRemembersTheNotice) {
    GameFixture f;
    auto run = f.run(portraitRun(f));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto dump = f.readJson("s.json");
    ASSERT_TRUE(dump) << run.output;
    auto& d = *dump;
    EXPECT_EQ(d["state"].GetInt(), 0);
    EXPECT_EQ(d["prevState"].GetInt(), 0);       // the start itself switches to home
    EXPECT_EQ(d["popup"]["type"].GetInt(), 17);  // the first-start notice
    EXPECT_EQ(d["frame"].GetUint64(), 5u);
    EXPECT_EQ(d["screen"]["width"].GetDouble(), 720);
    EXPECT_FALSE(d["screen"]["landscape"].GetBool());
    EXPECT_TRUE(d["settings"]["StylePopup"].GetBool());
    EXPECT_EQ(d["columns"].Size(), 7u);
    EXPECT_EQ(d["foundations"].Size(), 4u);
    EXPECT_EQ(d["cards"].Size(), 52u);
    // The dump lists all 52 cards even before a deal, so it is the attached flag, not the count,
    // that shows none of them lies in a pile yet.
    for (const auto& card : d["cards"].GetArray()) EXPECT_FALSE(card["attached"].GetBool());

    std::ifstream png(f.path("s.png"), std::ios::binary);
    // A PNG file starts with an eight-byte signature whose second to fourth bytes are the letters
    // PNG. The zeroed array makes a missing or too short file compare unequal instead of reading
    // leftover memory.
    char magic[8] = {};
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

// Both runs share one fixture and so one data folder. Nothing is seeded by hand: the setting the
// second run reports is the one the first run stored.
TEST(StartTest, SettingsWrittenInOneRunAreReadInTheNext) {
    GameFixture f;
    ASSERT_EQ(f.run({"--frames", "1"}).exitCode, 0);
    // A second start finds the notice already shown and the store intact.
    auto run = f.run({"--frames", "1", "--dump-state", f.path("second.json")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto dump = f.readJson("second.json");
    ASSERT_TRUE(dump);
    EXPECT_TRUE((*dump)["settings"]["StylePopup"].GetBool());
    EXPECT_EQ((*dump)["state"].GetInt(), 0);
    EXPECT_FALSE((*dump)["popup"]["shown"].GetBool());  // the notice comes only once
}

TEST(StartTest, DamagedSettingsStartWithDefaults) {
    // Brackets that open and never close are invalid JSON, and 200000 levels of them would exhaust
    // the stack of a parser that calls itself once per level.
    const std::string nested(200000, '[');
    // Three kinds of damage: an object cut off in the middle of a value, bytes that are no JSON at
    // all, and extreme nesting.
    for (const std::string& garbage :
         {std::string("{\"StylePopup\": tr"), std::string("\x89\x01\xfe not a settings file"), nested}) {
        // A new fixture each round, so a .damaged file left by one round cannot satisfy the check
        // of the next.
        GameFixture f;
        std::filesystem::create_directories(f.dataDir());
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before the game starts.
        std::ofstream(f.dataDir() + "/settings.json", std::ios::binary) << garbage;
        auto run = f.run({"--frames", "2", "--dump-state", f.path("s.json")});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // Kept aside for a look, and said once.
        EXPECT_TRUE(std::filesystem::exists(f.dataDir() + "/settings.json.damaged"));
        // Counting line ends in the whole output holds the game to a single line: a repeated
        // message fails here, and so does any other output.
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        auto dump = f.readJson("s.json");
        ASSERT_TRUE(dump);
        EXPECT_EQ((*dump)["state"].GetInt(), 0);
        EXPECT_TRUE((*dump)["settings"]["StylePopup"].GetBool());
    }
}

// Three runs: a deal, the same deal in another data folder, and a plain start. The separate folder
// matters, since a second deal in the first one would replace the save that the last run has to
// restore.
TEST(StartTest, NewDealLaysOutATableAndSurvivesARestart) {
    GameFixture f;
    auto run =
        f.run({"--fixed-step", "16", "--new-deal", "--frames", "3", "--dump-state", f.path("deal.json")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto deal = f.readJson("deal.json");
    ASSERT_TRUE(deal);
    auto& d = *deal;
    EXPECT_EQ(d["state"].GetInt(), 1);
    // The columns take 1 + 2 + ... + 7 = 28 cards, which leaves 24 of the 52 for the stock.
    EXPECT_EQ(d["stock"].Size(), 24u);
    // Column i holds i + 1 cards and just the last is face up: for i = 2 the flags run false,
    // false, true. The size is asserted first because the inner loop indexes by it.
    for (unsigned i = 0; i < 7; ++i) {
        const auto& column = d["columns"][i];
        ASSERT_EQ(column.Size(), i + 1);
        for (unsigned j = 0; j <= i; ++j) EXPECT_EQ(column[j]["faceUp"].GetBool(), j == i);
    }
    // The same arguments deal the same cards.
    auto again = f.run({"--fixed-step", "16", "--data-dir", f.path("other"), "--new-deal", "--frames", "3",
                        "--dump-state", f.path("deal2.json")});
    ASSERT_EQ(again.exitCode, 0) << again.output;
    auto deal2 = f.readJson("deal2.json");
    ASSERT_TRUE(deal2);
    EXPECT_EQ(d["dealRecord"], (*deal2)["dealRecord"]);

    // Quitting saved the deal: the next start restores it paused.
    auto restored = f.run({"--fixed-step", "16", "--frames", "2", "--dump-state", f.path("restored.json")});
    ASSERT_EQ(restored.exitCode, 0) << restored.output;
    auto r = f.readJson("restored.json");
    ASSERT_TRUE(r);
    EXPECT_EQ((*r)["state"].GetInt(), 2);
    EXPECT_TRUE((*r)["paused"].GetBool());
    // These compare whole JSON values, so card order and the face-up flags inside the columns must
    // match too, not just the sizes.
    EXPECT_EQ((*r)["dealRecord"], d["dealRecord"]);
    EXPECT_EQ((*r)["columns"], d["columns"]);
    EXPECT_EQ((*r)["stock"], d["stock"]);
}

// Each round makes three runs in one folder: the first shows which card tops the stock, the second
// deals the same cards and draws, and the third restores what was saved.
TEST(StartTest, StoredDrawCountsNoDealHasStillDrawOneAndSave) {
    // Zero, a negative number, and one larger than the 24 cards the stock holds.
    for (const char* draw : {"0", "-1", "52"}) {
        GameFixture f;
        std::filesystem::create_directories(f.dataDir());
        std::ofstream(f.dataDir() + "/settings.json")
            << "{\"StylePopup\": true, \"DRAW_TYPE\": " << draw << "}";
        auto first =
            f.run({"--fixed-step", "16", "--new-deal", "--frames", "1", "--dump-state", f.path("deal.json")});
        ASSERT_EQ(first.exitCode, 0) << first.output;
        auto dealt = f.readJson("deal.json");
        ASSERT_TRUE(dealt);
        // The top of the stock is the last entry, index 23 of 24. Its id stays valid for the next
        // run because the same arguments deal the same cards.
        const int top = (*dealt)["stock"][(*dealt)["stock"].Size() - 1].GetInt();
        auto script = f.script("draw.txt", "tapcard " + std::to_string(top) + "\nsettle\n");
        auto play = f.run(
            {"--fixed-step", "16", "--new-deal", "--script", script, "--dump-state", f.path("drawn.json")});
        ASSERT_EQ(play.exitCode, 0) << play.output;
        auto restored =
            f.run({"--fixed-step", "16", "--frames", "2", "--dump-state", f.path("restored.json")});
        ASSERT_EQ(restored.exitCode, 0) << restored.output;
        auto drawn = f.readJson("drawn.json"), r = f.readJson("restored.json");
        ASSERT_TRUE(drawn && r);
        // One card in the waste shows that the draw took a single card, whatever count was stored.
        EXPECT_EQ((*drawn)["waste"].Size(), 1u) << "DRAW_TYPE " << draw;
        EXPECT_EQ((*r)["state"].GetInt(), 2) << "DRAW_TYPE " << draw;
        EXPECT_EQ((*r)["waste"], (*drawn)["waste"]) << "DRAW_TYPE " << draw << ": the draw was not saved";
    }
}

// The first run leaves a good save behind. The second meets the obstacle, so whatever it tries to
// save must fail and leave that file alone.
TEST(StartTest, ASaveThatFailsKeepsTheOldGameAndSaysSoOnce) {
    GameFixture f;
    std::filesystem::create_directories(f.dataDir());
    std::ofstream(f.dataDir() + "/settings.json") << "{\"StylePopup\": true}";
    auto first =
        f.run({"--fixed-step", "16", "--new-deal", "--frames", "1", "--dump-state", f.path("deal.json")});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    auto dealt = f.readJson("deal.json");
    ASSERT_TRUE(dealt);
    const auto& stock = (*dealt)["stock"];
    const std::string oldGame = f.dataDir() + "/currentGame";
    // Taken before the second run: an equal time afterwards shows the file was not written again.
    const auto before = std::filesystem::last_write_time(oldGame);
    // A folder in the way of the temporary file fails every save, even as root.
    std::filesystem::create_directory(oldGame + ".tmp");
    // The last two stock entries, 23 and 22 of 24, topmost first. Two taps give the game more than
    // one occasion to save, without which finding a single message would prove little.
    auto script = f.script("draws.txt", "tapcard " + std::to_string(stock[stock.Size() - 1].GetInt()) +
                                            "\nsettle\ntapcard " +
                                            std::to_string(stock[stock.Size() - 2].GetInt()) + "\nsettle\n");
    // A failed save is reported but does not end the game or change its exit code, unlike a dump
    // or screenshot that cannot be written.
    auto play = f.run({"--fixed-step", "16", "--new-deal", "--script", script});
    EXPECT_EQ(play.exitCode, 0) << play.output;
    std::size_t said = 0;
    // Each search starts one past the previous hit: after a match at 10 the next begins at 11,
    // until none is left.
    for (std::size_t at = play.output.find("could not save the game"); at != std::string::npos;
         at = play.output.find("could not save the game", at + 1))
        ++said;
    EXPECT_EQ(said, 1u) << play.output;
    EXPECT_EQ(std::filesystem::last_write_time(oldGame), before);
}

TEST(StartTest, BadArgumentsAndScriptsExitWithTwo) {
    GameFixture f;
    auto bad = f.run({"--size", "huge"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("--size"), std::string::npos);

    auto script = f.script("bad.txt", "frames 2\ntap 10\n");
    auto run = f.run({"--script", script});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("bad.txt:2:"), std::string::npos) << run.output;

    // Numbers no clock or count can hold, and a folder given as the script.
    const std::vector<std::string> refused[] = {
        {"--start-time", "nan", "--fixed-step", "16"},
        {"--start-time", "1e300"},
        {"--fixed-step", "nan"},
        {"--script", f.script("far.txt", "frames 1e19\n")},
        {"--script", f.script("long.txt", "wait 1e300\n")},
        {"--script", f.dir().string()},
    };
    for (const auto& args : refused) {
        auto r = f.run(args);
        // The failure text uses the first two arguments, so each row of the table needs at least
        // two.
        EXPECT_EQ(r.exitCode, 2) << args[0] << " " << args[1] << r.output;
        EXPECT_NE(r.output.find("verdanell: "), std::string::npos) << r.output;
    }

    auto help = f.run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--fixed-step"), std::string::npos);
}

TEST(StartTest, ADumpOrScreenshotThatCannotBeWrittenAtQuitFailsTheRun) {
    GameFixture f;
    const std::string nowhere = f.path("no/such/folder/");
    // In the last case the dump succeeds and just the screenshot fails: one good output must not
    // hide the loss of the other.
    const std::vector<std::string> cases[] = {
        {"--dump-state", nowhere + "s.json"},
        {"--screenshot", nowhere + "s.png"},
        {"--dump-state", f.path("ok.json"), "--screenshot", nowhere + "s.png"},
    };
    for (const auto& args : cases) {
        // The lambda is called on the spot to put the frame limit, which ends the run, ahead of
        // the case's own arguments.
        auto run = f.run([&] {
            std::vector<std::string> all = {"--frames", "2"};
            all.insert(all.end(), args.begin(), args.end());
            return all;
        }());
        EXPECT_NE(run.exitCode, 0) << args.back() << run.output;
        EXPECT_NE(run.output.find("could not write"), std::string::npos) << run.output;
    }
}

TEST(StartTest, ScriptsRunToTheEndAndDumpOnTheWay) {
    GameFixture f;
    // The steps run in order, and the resize turns the screen to landscape for the final dump. The
    // 1000 frames after quit are there to be skipped: had they run, the frame count would be far
    // above the limit of 100 checked below.
    auto script = f.script("s.txt", "frames 3\ndump " + f.path("mid.json") +
                                        "\nwait 100\nresize 1280 720\n"
                                        "screenshot " +
                                        f.path("wide.png") + "\nbackground\nforeground\nquit\nframes 1000\n");
    auto run = f.run({"--fixed-step", "10", "--script", script, "--dump-state", f.path("end.json")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto mid = f.readJson("mid.json");
    auto end = f.readJson("end.json");
    ASSERT_TRUE(mid && end);
    EXPECT_EQ((*mid)["frame"].GetUint64(), 3u);
    // Three frames of 10 ms after the clock's starting moment. Whole milliseconds of this size are
    // exact in a double, so plain equality works.
    EXPECT_EQ((*mid)["timeMs"].GetDouble(), 1767268800000.0 + 30);
    EXPECT_TRUE((*end)["screen"]["landscape"].GetBool());
    EXPECT_LT((*end)["frame"].GetUint64(), 100u);  // quit stopped it
    EXPECT_TRUE(std::filesystem::exists(f.path("wide.png")));
}

}  // namespace

namespace {

// An X display number with no server: neither its socket nor its lock file exists.
std::string freeDisplay() {
    // Either file marks a number as taken, so a lock file left without a server rules it out too.
    // The first free number, say 97, is returned as ":97".
    for (int n = 97; n < 1000; ++n) {
        const std::string number = std::to_string(n);
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + number) &&
            !std::filesystem::exists("/tmp/.X" + number + "-lock"))
            return ":" + number;
    }
    return ":999";
}

// Without a display the reason comes first and alone: nothing has opened the sound yet.
TEST(StartTest, WithoutADisplayTheGameSaysSoBeforeAnythingElse) {
    GameFixture f;
    // Two ways to have no display: no variable names one, or DISPLAY names one where no server
    // answers. Both must end in the same message. SDL_VIDEODRIVER is cleared as well, since an
    // inherited value could choose a driver that needs no display.
    Launch nothing;
    nothing.headless = false;
    nothing.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    Launch unreachable = nothing;
    // With print_suppressions=0 the leak checker does not list the suppressions it matched, which
    // would break the single-line check below.
    unreachable.environment = {{"DISPLAY", freeDisplay()},
                               {"LSAN_OPTIONS", "print_suppressions=0:suppressions=" VERDANELL_WINDOW_LEAKS}};
    for (const Launch* launch : {&nothing, &unreachable}) {
        auto run = f.run({"--frames", "1"}, *launch);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        // Searching backwards from position 0 can match at the very start alone, so this tests
        // that the output begins with the message.
        EXPECT_EQ(run.output.rfind("verdanell: no display to open a window on", 0), 0u) << run.output;
        EXPECT_EQ(run.output.find("ALSA"), std::string::npos) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    }
}

TEST(StartTest, VersionPrintsTheVersionAndStartsNothing) {
    GameFixture f;
    auto run = f.run({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "verdanell " VERDANELL_VERSION "\n");
    // The fixture does not create the data folder by itself, so its absence shows that the run
    // ended before setting up any store.
    EXPECT_FALSE(std::filesystem::exists(f.dataDir()));
}

}  // namespace

// A shared number deals the same cards on another player's first start, the
// window title names it, and the saved game brings it back on the next start.
TEST(StartTest, ADealNumberDealsTheSameCardsAcrossStarts) {
    // Copies the record into a plain list in the same order, which can outlive the dump and is
    // printed readably when a comparison fails.
    auto dealOf = [](const rapidjson::Document& d) {
        std::vector<int> ids;
        for (const auto& id : d["dealRecord"].GetArray()) ids.push_back(id.GetInt());
        return ids;
    };
    for (const char* number : {"1234567", "7"}) {
        SCOPED_TRACE(number);
        // Two fixtures stand for two players, each with an empty data folder, so nothing but the
        // number can make their deals agree.
        GameFixture a, b;
        for (const GameFixture* f : {&a, &b}) {
            auto run = f->run(
                {"--fixed-step", "16", "--deal", number, "--frames", "3", "--dump-state", f->path("s.json")});
            ASSERT_EQ(run.exitCode, 0) << run.output;
        }
        auto first = a.readJson("s.json"), second = b.readJson("s.json");
        ASSERT_TRUE(first && second);
        EXPECT_EQ(dealOf(*first), dealOf(*second));
        EXPECT_EQ((*first)["dealNumber"].GetUint(), std::stoul(number));
        // The solver's verdict may follow the number.
        const std::string title = (*first)["windowTitle"].GetString();
        // Just the beginning of the title is compared; the exact number is settled by the
        // dealNumber check above.
        EXPECT_EQ(title.rfind(std::string("Verdanell \u2014 deal ") + number, 0), 0u) << title;

        // No --deal this time: the number and the cards have to come from the game saved in this
        // folder.
        auto again = a.run({"--fixed-step", "16", "--frames", "3", "--dump-state", a.path("again.json")});
        ASSERT_EQ(again.exitCode, 0) << again.output;
        auto restored = a.readJson("again.json");
        ASSERT_TRUE(restored);
        EXPECT_EQ((*restored)["state"].GetInt(), 2);  // the saved deal reopens paused
        EXPECT_EQ((*restored)["dealNumber"].GetUint(), std::stoul(number));
        EXPECT_EQ(dealOf(*restored), dealOf(*first));
    }
    GameFixture f;
    // A number without a deal is refused like any bad argument, with exit code 2 and a message
    // that repeats the number.
    auto past = f.run({"--deal", "999999", "--frames", "1"});
    EXPECT_EQ(past.exitCode, 2);
    EXPECT_NE(past.output.find("there is no deal 999999"), std::string::npos) << past.output;
}
