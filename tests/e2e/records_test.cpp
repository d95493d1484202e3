// The records through the real binary: scripted wins that fill the
// statistics of each mode, a lost deal, the daily challenge won and given up.
#include "game_run.h"
#include "solved_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// Every run here that fixes its step takes this value, so a script's frame counts mean the same
// stretch of game time in each of them. It is text because the program's arguments are strings.
constexpr const char* kStep = "16";

// The statistics file as its byte layout has it: four counters, then five
// rows of (standard score, Vegas score, time, moves), each entry a 32-bit
// little-endian value, a text length and the text.
struct StatsFile {
    // The four bytes stay undecoded because their type depends on the column: scores and moves are
    // integers, the time is a float. The caller picks value() or ms() to suit; nothing here checks
    // that choice.
    struct Entry {
        std::uint32_t bits = 0;
        std::string text;
        int value() const { return static_cast<int>(bits); }
        // Reinterprets the bits instead of converting the number. A time of 1000 ms is stored as
        // 0x447A0000, which value() would report as 1148846080. The copy through memcpy avoids the
        // undefined behaviour of reading an integer through a float pointer.
        float ms() const {
            float f;
            std::memcpy(&f, &bits, 4);
            return f;
        }
    };
    // Signed, because a Vegas pot can be below zero: the tests expect a best cumulative of -52.
    int wins = 0, streak = 0, bestStreak = 0, bestCumulative = 0;
    Entry rows[5][4];
};
// An unscoped enum, so that its names index a row directly. The order has to stay that of the
// entries in the file.
enum Column { kStandard = 0, kVegas = 1, kTime = 2, kMoves = 3 };

// Gives a value only when the file fits the layout to the last byte. A missing file, one cut short
// and one with bytes left over all give nullopt. With 20 entries and no text at all, the smallest
// accepted file has 16 + 20 * 8 = 176 bytes.
std::optional<StatsFile> readStatsFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t at = 0;
    bool ok = true;
    // Takes the next four bytes and moves on. A failure sticks: once fewer than four bytes are
    // left, this and all later calls return 0 without moving, so the caller may read several words
    // before it looks at ok. The subtraction cannot wrap, since at never passes the end.
    auto word = [&]() -> std::uint32_t {
        if (!ok || bytes.size() - at < 4) {
            ok = false;
            return 0;
        }
        std::uint32_t u = 0;
        // The first byte is the lowest. Going through unsigned char matters, as a negative char
        // would otherwise spread its sign over the higher bytes. The bytes CC FF FF FF give
        // 0xFFFFFFCC, which is -52 once cast to int.
        for (int i = 0; i < 4; ++i)
            u |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
        at += 4;
        return u;
    };
    StatsFile file;
    // A short file yields zeros here without an error yet; the check in the loop below turns it
    // into nullopt.
    file.wins = static_cast<int>(word());
    file.streak = static_cast<int>(word());
    file.bestStreak = static_cast<int>(word());
    file.bestCumulative = static_cast<int>(word());
    for (auto& row : file.rows) {
        for (auto& entry : row) {
            entry.bits = word();
            const std::uint32_t length = word();
            // The length is compared with the bytes that remain, not added to the position, so
            // that a huge value from a damaged file cannot wrap around and pass. It has to come
            // before substr and before the position moves.
            if (!ok || length > bytes.size() - at) return std::nullopt;
            entry.text = bytes.substr(at, length);
            at += length;
        }
    }
    // Bytes after the last entry mean that the layout read here is not the one written, so they
    // count as a failure too.
    if (!ok || at != bytes.size()) return std::nullopt;
    return file;
}

// Copies the texts, so the result does not depend on the dump living on. The dump must have a
// window with a list of texts.
std::vector<std::string> windowTexts(const rapidjson::Document& dump) {
    std::vector<std::string> out;
    for (const auto& t : dump["window"]["texts"].GetArray()) out.emplace_back(t.GetString());
    return out;
}

// Compares whole texts, not parts of them: "Wins: 1" is not found in a window that shows "Wins:
// 12".
bool shows(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Makes a grouped number comparable with std::to_string: "7,300" becomes "7300".
std::string withoutCommas(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ','), s.end());
    return s;
}

// Reads what the game last stored. A file that is missing, empty or not valid JSON leaves the
// document without an object, so one test on the result covers all these cases.
std::optional<rapidjson::Document> readSettings(const GameFixture& f) {
    std::ifstream in(f.dataDir() + "/settings.json");
    std::stringstream s;
    s << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(s.str().c_str());
    if (!doc.IsObject()) return std::nullopt;
    return doc;
}

// One kind of game with its own statistics file: the cards turned per draw, 1 or 3, and whether
// the deals are winnable ones or random.
struct Mode {
    int draw;
    bool winnable;
};

// The instantiated suite is called EachMode/StatisticsTest, so it stands apart from the plain TEST
// further down that uses the bare name with another fixture.
class StatisticsTest : public ::testing::TestWithParam<Mode> {};

// Finds a deal the solver wins, replays the solution in the game, then checks the result three
// times: in the result window, in the bytes of the statistics file, and in the statistics window
// of a second run that loads that file.
TEST_P(StatisticsTest, AScriptedWinFillsItsModesTablesAndTheWindowShowsThem) {
    const Mode mode = GetParam();
    // Each extra setting brings its own leading comma, so they can be chained, and an empty string
    // adds nothing.
    const std::string deal = mode.winnable ? ", \"DEAL_TYPE\": true" : "";
    const std::string settings = ", \"DRAW_TYPE\": " + std::to_string(mode.draw) + deal;
    // Names the one file this mode writes to: a winnable deal with draw 3 gives
    // WINNABLE_DRAW_THREE_savedata.
    const std::string file = std::string(mode.winnable ? "WINNABLE" : "RANDOM") +
                             (mode.draw == 1 ? "_DRAW_ONE" : "_DRAW_THREE") + "_savedata";
    GameFixture f;
    auto solved = findSolvedDeal(f, mode.draw, deal);
    ASSERT_TRUE(solved) << "no deal found that the solver wins";
    // Clears whatever the search left behind, so that the counters below can be exact: this win is
    // the first. The settings go with the directory and are written again afterwards, never
    // before.
    std::filesystem::remove_all(f.dataDir());
    writeSettings(f, settings);
    auto script = f.script("win.txt", scriptFor(solved->solution, solved->dump) + "settle\n");
    // The start time has to be the one the deal was found at. It decides the cards, and the
    // solution fits only those.
    auto won = f.run({"--fixed-step", kStep, "--start-time", solved->startTime, "--new-deal", "--script",
                      script, "--dump-state", f.path("result.json")});
    ASSERT_EQ(won.exitCode, 0) << won.output;
    auto result = f.readJson("result.json");
    ASSERT_TRUE(result);
    ASSERT_EQ((*result)["state"].GetInt(), 6);
    EXPECT_STREQ((*result)["window"]["class"].GetString(), "Result");

    auto stats = readStatsFile(f.dataDir() + "/" + file);
    ASSERT_TRUE(stats) << file;
    EXPECT_EQ(stats->wins, 1);
    EXPECT_EQ(stats->streak, 1);
    EXPECT_EQ(stats->bestStreak, 1);
    EXPECT_EQ(stats->bestCumulative, -52);  // a deal of another mode leaves the best pot alone
    // Row 0 is the best entry. With a single win it is the only row in use.
    const auto& best = stats->rows[0];
    EXPECT_GT(best[kStandard].value(), 0);
    // The game was not scored as Vegas, so this column keeps the -1 of an unused entry, just as
    // row 1 does below.
    EXPECT_EQ(best[kVegas].value(), -1);
    EXPECT_EQ(best[kMoves].value(), (*result)["header"]["moves"].GetInt());
    // The stored time and the header's need not be taken at the same instant, so they may differ
    // by up to 50 ms.
    EXPECT_NEAR(best[kTime].ms(), (*result)["header"]["playTimeMs"].GetDouble(), 50);
    EXPECT_EQ(best[kStandard].text, best[kMoves].text);  // the day's date, m/d/yyyy
    EXPECT_EQ(std::count(best[kMoves].text.begin(), best[kMoves].text.end(), '/'), 2);
    EXPECT_EQ(stats->rows[1][kStandard].value(), -1);
    // The text an entry carries until a win fills it.
    EXPECT_EQ(stats->rows[1][kTime].text, "blah");
    // The result window shows the final score the table holds.
    std::vector<std::string> resultTexts;
    // Commas are removed on the window's side only, as the value from the file is turned into
    // plain digits.
    for (const std::string& t : windowTexts(*result)) resultTexts.push_back(withoutCommas(t));
    EXPECT_TRUE(shows(resultTexts, std::to_string(best[kStandard].value())));

    // The statistics window, from the home screen the next start opens on.
    // The moves table's button is the last enabled one (Vegas is disabled for winnable deals).
    const std::string movesButton = mode.winnable ? "3" : "4";
    // One script gives two dumps of the same window: the table it opens with, then the moves table
    // after its button is tapped. The frames in between give the window time to change before it
    // is dumped.
    auto look = f.script("stats.txt", "frames 5\ntapitem statsPushed\nframes 20\ndump " +
                                          f.path("normal.json") + "\ntapitem tableButtonPushed " +
                                          movesButton + "\nframes 5\ndump " + f.path("moves.json") + "\n");
    // Without --new-deal the game opens on the home screen, where the statistics button is. The
    // data directory is kept this time, since the figures must come from the file the first run
    // saved.
    auto run = f.run({"--fixed-step", kStep, "--start-time", solved->startTime, "--script", look});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto normal = f.readJson("normal.json");
    auto moves = f.readJson("moves.json");
    ASSERT_TRUE(normal && moves);
    EXPECT_STREQ((*normal)["window"]["class"].GetString(), "StatsMenu");
    const auto texts = windowTexts(*normal);
    EXPECT_TRUE(shows(texts, "Wins: 1"));
    EXPECT_TRUE(shows(texts, "Streak: 1"));
    EXPECT_TRUE(shows(texts, "Best Streak: 1"));
    // The file holds -52 in both kinds of mode, but the window prints the pot only for random
    // deals and a dash for winnable ones.
    EXPECT_TRUE(shows(texts, mode.winnable ? "Best Cumulative: -" : "Best Cumulative: $-52"));
    EXPECT_TRUE(shows(texts, std::to_string(best[kStandard].value())));
    EXPECT_TRUE(shows(texts, best[kStandard].text));
    EXPECT_TRUE(shows(windowTexts(*moves), std::to_string(best[kMoves].value())));
    // Winnable deals have no Vegas table to open.
    for (const auto& item : (*normal)["window"]["items"].GetArray())
        if (std::string(item["caption"].GetString()) == "Vegas") {
            EXPECT_EQ(item["enabled"].GetBool(), !mode.winnable);
        }
}

INSTANTIATE_TEST_SUITE_P(EachMode, StatisticsTest,
                         ::testing::Values(Mode{1, false}, Mode{3, false}, Mode{1, true}, Mode{3, true}),
                         [](const ::testing::TestParamInfo<Mode>& p) {
                             // GoogleTest wants names that are unique and free of punctuation.
                             // Mode{3, true} becomes WinnableDraw3.
                             return std::string(p.param.winnable ? "Winnable" : "Random") + "Draw" +
                                    std::to_string(p.param.draw);
                         });

// Needs two runs on one data directory: the first wins and brings the streak to 1, the second
// abandons a deal. Without the win a streak of 0 at the end would prove nothing.
TEST(StatisticsTest, ANewDealAfterOneMoveEndsTheStreak) {
    GameFixture f;
    auto solved = findSolvedDeal(f, 1);
    ASSERT_TRUE(solved);
    std::filesystem::remove_all(f.dataDir());
    writeSettings(f, ", \"DRAW_TYPE\": 1");
    auto script = f.script("win.txt", scriptFor(solved->solution, solved->dump) + "settle\n");
    ASSERT_EQ(
        f.run({"--fixed-step", kStep, "--start-time", solved->startTime, "--new-deal", "--script", script})
            .exitCode,
        0);
    // Makes sure there is a streak to lose before the second run.
    ASSERT_EQ(readStatsFile(f.dataDir() + "/RANDOM_DRAW_ONE_savedata")->streak, 1);

    // The same moment deals the same cards: play up to the first card moved, then deal anew.
    solver::SolveResult firstMove = solved->solution;
    // Looks for the first move that places a card and keeps everything up to and including it. If
    // draws fill indexes 0 and 1 and the placing is at 2, three moves remain. The draws before it
    // must stay, as the placed card may come from the waste.
    std::size_t k = 0;
    while (k < firstMove.moves.size() && firstMove.moves[k].kind != solver::PlayerMove::Kind::Place) ++k;
    firstMove.moves.resize(k + 1);
    auto lose = f.script("lose.txt", scriptFor(firstMove, solved->dump) +
                                         "tap 1200 650\nframes 20\ntapitem pausePushed\nframes 20\n"
                                         "tapitem redealPushed\nsettle\n");
    // The directory is deliberately not cleared here, so the loss is entered in the record that
    // already holds the win.
    auto run = f.run({"--fixed-step", kStep, "--start-time", solved->startTime, "--new-deal", "--script",
                      lose, "--dump-state", f.path("redealt.json")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ((*f.readJson("redealt.json"))["state"].GetInt(), 1);
    auto stats = readStatsFile(f.dataDir() + "/RANDOM_DRAW_ONE_savedata");
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->wins, 1);
    // Only the running streak is reset; the wins and the best streak keep what was earned.
    EXPECT_EQ(stats->streak, 0);
    EXPECT_EQ(stats->bestStreak, 1);
}

// The daily challenge starts as the home button's popup 8 starts it.
constexpr const char* kStartChallenge = "popup 8\nframes 2\ntapitem yesPushed\nframes 10\n";
// 2026-03-10T12:00:00Z: challenge day 68.
constexpr const char* kMarch10Noon = "1773144000";

// The first run only starts the challenge and dumps its cards. The solver works on that dump, and
// a second run at the same moment plays the solution to the end.
TEST(DailyChallengeTest, AWonChallengeShowsPopup15AndTheDaysLocalBoard) {
    GameFixture f;
    writeSettings(f, "");
    auto start = f.script("start.txt", std::string(kStartChallenge) + "dump " + f.path("deal.json") + "\n");
    ASSERT_EQ(f.run({"--fixed-step", kStep, "--start-time", kMarch10Noon, "--script", start}).exitCode, 0);
    auto dealt = f.readJson("deal.json");
    ASSERT_TRUE(dealt);
    // The solution is replayed in the challenge, so it has to be searched for with the one card
    // per draw that is dealt there. The node limit bounds the search; a search that ends without a
    // solution fails the assert below.
    solver::SolveOptions options;
    options.drawCount = 1;
    options.nodeLimit = 2'000'000;
    auto solution = solver::solveDeal(dealOf(*dealt), options);
    ASSERT_EQ(solution.verdict, solver::Verdict::Solved);

    // The first run has already begun today's challenge, so its data is removed for the second to
    // start the day afresh.
    std::filesystem::remove_all(f.dataDir());
    writeSettings(f, "");
    // An ofstream creates no directories and the last step removed this one, so the settings have
    // to be written first.
    std::ofstream(f.dataDir() + "/game_service.json") << R"({"signedIn": true})";
    auto play = f.script("play.txt", std::string(kStartChallenge) + scriptFor(solution, *dealt) + "settle\n" +
                                         "screenshot " + f.path("daily.png") + "\n");
    auto run = f.run({"--fixed-step", kStep, "--start-time", kMarch10Noon, "--script", play, "--dump-state",
                      f.path("daily.json")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto daily = f.readJson("daily.json");
    ASSERT_TRUE(daily);
    EXPECT_EQ((*daily)["state"].GetInt(), 12);
    EXPECT_TRUE((*daily)["popup"]["shown"].GetBool());
    EXPECT_EQ((*daily)["popup"]["type"].GetInt(), 15);
    EXPECT_NE(std::string((*daily)["popup"]["message"].GetString()).find("1 time"), std::string::npos);
    EXPECT_STREQ((*daily)["window"]["class"].GetString(), "DailyResult");

    auto settings = readSettings(f);
    ASSERT_TRUE(settings);
    EXPECT_EQ((*settings)["DAILY_WON"].GetInt(), 1);
    // Three attempts given up leave the same 5, so this value marks the day as closed, whether won
    // or not.
    EXPECT_EQ((*settings)["DAILY_CHANCE"].GetInt(), 5);
    // Days count from 0 at the start of the year: 10 March is the 31 + 28 + 10 = 69th day, hence
    // 68.
    EXPECT_EQ((*settings)["CHALLENGE_MODE_COMPLETED"].GetInt(), 68);
    // A challenge won is counted in DAILY_WON alone.
    EXPECT_EQ((*settings)["TOTAL_WINS"].GetInt(), 0);
    // Stored as text, so it can be looked up in the window exactly as it stands.
    const std::string score = (*settings)["DAILY_SCORE"].GetString();

    // The board lists the local player's result, ranked first, and the player's own row.
    auto service = f.readJson("data/game_service.json");
    ASSERT_TRUE(service);
    const std::string player = (*service)["player"].GetString();
    const auto texts = windowTexts(*daily);
    EXPECT_TRUE(shows(texts, "Me"));
    EXPECT_TRUE(shows(texts, player));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), score), 2) << score;  // the player's row and the board's
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "1"), 2);             // the player's rank and the row's
    // No statistics record took the win.
    if (auto record = readStatsFile(f.dataDir() + "/WINNABLE_DRAW_ONE_savedata")) {
        // The file need not exist after a challenge. If it does, it must not count a win.
        EXPECT_EQ(record->wins, 0);
    }
}

// Starts today's challenge and gives it up through the pause screen's home button.
std::string giveUp(const GameFixture& f, const std::string& name) {
    // The first yesPushed accepts the challenge, the second confirms leaving it. The dump comes
    // last, while a popup about the remaining attempts may still be open, so a script that
    // continues after one has to answer it with noPushed.
    return std::string(kStartChallenge) + "tap 620 1100\nframes 20\ntapitem pausePushed\nframes 20\n" +
           "tapitem homePushed\nframes 5\ntapitem yesPushed\nframes 10\ndump " + f.path(name) + "\n";
}

// The tap at 620 1100 in giveUp is meant for this window size; the landscape test above taps at
// 1200 650, which would lie outside a width of 720.
std::vector<std::string> portrait(const std::string& start, const std::string& script) {
    return {"--size", "720x1280", "--fixed-step", kStep, "--start-time", start, "--script", script};
}

// All three attempts run in one process. The first two are followed by noPushed to close the
// popup; the third has none to close.
TEST(DailyChallengeTest, ThreeAttemptsGivenUpCloseTheDay) {
    GameFixture f;
    writeSettings(f, "");
    auto script = f.script("give_up.txt", giveUp(f, "first.json") + "tapitem noPushed\nframes 5\n" +
                                              giveUp(f, "second.json") + "tapitem noPushed\nframes 5\n" +
                                              giveUp(f, "third.json"));
    auto run = f.run(portrait(kMarch10Noon, script));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The space that ends the second text is part of the check: "1 more chances" would not match
    // it.
    const std::pair<const char*, const char*> attempts[] = {{"first.json", "2 more chances"},
                                                            {"second.json", "1 more chance "}};
    for (auto [name, left] : attempts) {
        auto dump = f.readJson(name);
        ASSERT_TRUE(dump) << name;
        EXPECT_EQ((*dump)["state"].GetInt(), 0) << name;
        EXPECT_EQ((*dump)["popup"]["type"].GetInt(), 14) << name;
        EXPECT_NE(std::string((*dump)["popup"]["message"].GetString()).find(left), std::string::npos)
            << left << ": " << (*dump)["popup"]["message"].GetString();
    }
    auto third = f.readJson("third.json");
    ASSERT_TRUE(third);
    EXPECT_FALSE((*third)["popup"]["shown"].GetBool());  // the day closes without a word
    auto settings = readSettings(f);
    ASSERT_TRUE(settings);
    EXPECT_EQ((*settings)["DAILY_CHANCE"].GetInt(), 5);
    EXPECT_EQ((*settings)["CHALLENGE_MODE_COMPLETED"].GetInt(), 68);
    // No attempt reached a result, so score and time hold a dash in place of a number.
    EXPECT_STREQ((*settings)["DAILY_SCORE"].GetString(), "-");
    EXPECT_STREQ((*settings)["DAILY_TIME"].GetString(), "-");
}

// A cumulative Vegas player with a pot of $77 on draw 3 random deals tries
// the challenge and gives it up: the next deal is theirs again, from the pot.
TEST(DailyChallengeTest, AGivenUpChallengeLeavesThePlayersPotAndChoices) {
    GameFixture f;
    writeSettings(f,
                  ", \"SCORE_TYPE\": 1, \"NEXTSCORE_TYPE\": 1, \"CUMULATIVE\": true, \"CURRENT_POT\": 77, "
                  "\"DRAW_TYPE\": 3, \"DEAL_TYPE\": false");
    // After the popup is closed the start button opens an ordinary deal, which has to take the
    // player's own settings again.
    auto script = f.script("give_up.txt", giveUp(f, "home.json") + "tapitem noPushed\nframes 5\n" +
                                              "tapitem startPushed\nframes 30\nsettle\ndump " +
                                              f.path("next.json") + "\n");
    auto run = f.run(portrait(kMarch10Noon, script));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto next = f.readJson("next.json");
    ASSERT_TRUE(next);
    EXPECT_EQ((*next)["state"].GetInt(), 1);
    // A Vegas deal costs $52, and 77 - 52 = 25. Had the challenge taken a stake from the pot as
    // well, 25 - 52 = -27 would be left.
    EXPECT_STREQ((*next)["header"]["scoreText"].GetString(), "$25");
    const auto& stored = (*next)["settings"];
    EXPECT_EQ(stored["CURRENT_POT"].GetInt(), 25);
    EXPECT_EQ(stored["SCORE_TYPE"].GetInt(), 1);
    // The challenge is played with draw 1 and must not leave that choice behind.
    EXPECT_EQ(stored["DRAW_TYPE"].GetInt(), 3);
    EXPECT_FALSE(stored["DEAL_TYPE"].GetBool());
    EXPECT_TRUE(stored["CUMULATIVE"].GetBool());
}

// The day is that of the date eight hours earlier, counted from 0. 07:59 on 11 March falls back to
// 23:59 on the 10th, day 68; 08:00 gives midnight of the 11th, day 69. 07:00 on 1 January belongs
// to 31 December 2025, the last of 365 days, so 364.
TEST(DailyChallengeTest, TheChallengeDayTurnsAtEightUtc) {
    const std::pair<const char*, int> moments[] = {
        {"2026-03-11T07:59:00Z", 68}, {"2026-03-11T08:00:00Z", 69}, {"2026-01-01T07:00:00Z", 364}};
    for (auto [start, day] : moments) {
        // A new fixture for each moment, so no day stored by the one before can affect the next.
        GameFixture f;
        writeSettings(f, "");
        // A single attempt given up is enough to store the day's number.
        auto run = f.run(portrait(start, f.script("once.txt", giveUp(f, "home.json"))));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        auto settings = readSettings(f);
        ASSERT_TRUE(settings);
        EXPECT_EQ((*settings)["CHALLENGE_MODE_COMPLETED"].GetInt(), day) << start;
    }
}

}  // namespace

namespace {

// The cases in turn: a proper feed; a message whose links are not web addresses, which is shown
// but opens nothing; a message that is a number; a list where an object belongs; and a feed marked
// as not available. The last three show no popup.
TEST(NewsTest, AFeedNamedOnTheCommandLineIsShownOnTheHomeScreenAndOnlyAWebLinkOpens) {
    const struct {
        const char* feed;
        bool shown;
        const char* opened;  // what the details button opens, "" for nothing
    } cases[] = {
        {R"j({"available":1,"next":3600,"message":"Big news","message_j":"ニュース","withUrl":1,"url":"https://news.example/e","url_j":"https://news.example/j"})j",
         true, "https://news.example/e"},
        {R"j({"available":1,"next":3600,"message":"Big news","message_j":"j","withUrl":1,"url":"javascript:alert(1)","url_j":"file:///etc/passwd"})j",
         true, ""},
        {R"j({"available":1,"next":3600,"message":7,"message_j":"j","withUrl":1,"url":"https://a.example","url_j":"https://a.example"})j",
         false, ""},
        {R"j([{"available":1}])j", false, ""},
        {R"j({"available":0,"next":3600,"message":"m","message_j":"j","withUrl":1,"url":"https://a.example","url_j":"https://a.example"})j",
         false, ""},
    };
    for (const auto& c : cases) {
        GameFixture f;
        writeSettings(f, "");
        std::ofstream(f.path("news.json")) << c.feed;
        // Two dumps bracket the moment the popup is due. The button is tapped only where a popup
        // is expected, as there is nothing to tap otherwise.
        auto script = f.script("news.txt", "wait 1000\ndump " + f.path("early.json") + "\nwait 1000\ndump " +
                                               f.path("shown.json") + "\n" +
                                               (c.shown ? "tapitem yesPushed\nframes 5\n" : ""));
        auto run = f.run({"--fixed-step", kStep, "--news", f.path("news.json"), "--script", script});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        auto early = f.readJson("early.json");
        auto shown = f.readJson("shown.json");
        ASSERT_TRUE(early && shown);
        EXPECT_FALSE((*early)["popup"]["shown"].GetBool()) << c.feed;  // 1.5 s after the home screen
        EXPECT_EQ((*shown)["popup"]["shown"].GetBool(), c.shown) << c.feed;
        if (c.shown) {
            EXPECT_EQ((*shown)["popup"]["type"].GetInt(), 18);
            // The feed also carries a second message and link, message_j and url_j; these runs
            // must pick message and url.
            EXPECT_STREQ((*shown)["popup"]["message"].GetString(), "Big news");
        }
        // The program reports the link it would open in its output, so the test can check it
        // without a browser.
        const bool opened = run.output.find("would open") != std::string::npos;
        EXPECT_EQ(opened, *c.opened != 0) << run.output;
        if (*c.opened) {
            EXPECT_NE(run.output.find(std::string("would open ") + c.opened), std::string::npos)
                << run.output;
        }
    }
    // A feed file that cannot be read ends the program with code 2 and a message, whereas the
    // unusable contents above are passed over and the game runs on.
    GameFixture f;
    auto missing = f.run({"--frames", "1", "--news", f.path("no-such-feed.json")});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.output.find("cannot read the news feed"), std::string::npos) << missing.output;
}

TEST(LeaderboardTest, TheStatisticsWindowsLeaderboardOpensAsAPageOfTheLocalService) {
    GameFixture f;
    writeSettings(f, "");
    // Only the fourth board has an entry. Its name contains markup and its value has four digits,
    // so the page has to show both escaping and digit grouping.
    std::ofstream(f.dataDir() + "/game_service.json")
        << R"({"signedIn": true, "boards": [[], [], [], [{"name": "<b>Ana</b>", "value": 7300}]]})";
    auto script =
        f.script("board.txt", "frames 5\ntapitem statsPushed\nframes 10\ntapitem gcPushed\nframes 5\n");
    auto run = f.run({"--fixed-step", kStep, "--script", script});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string page = f.dataDir() + "/leaderboard.html";
    EXPECT_NE(run.output.find("would open " + page), std::string::npos) << run.output;
    std::ifstream in(page);
    std::stringstream text;
    text << in.rdbuf();
    // The name must arrive as text. Written out unchanged, its tags would become part of the page.
    EXPECT_NE(text.str().find("&lt;b&gt;Ana&lt;/b&gt;"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("7,300"), std::string::npos);
}

}  // namespace

namespace {

// Through the home window's daily-challenge button: the attempts of one day,
// then the next day's, the day turning at 08:00 UTC.
TEST(DailyChallengeTest, TheHomeButtonOffersTheBoardOnceTheDayIsDoneAndNewAttemptsTheNextDay) {
    GameFixture f;
    writeSettings(f, "");
    const std::string push = "tapitem challengePushed\nframes 5\n";
    // Follows the same path as giveUp, except that it begins at the home button and takes no dump.
    const std::string attempt = push +
                                "tapitem yesPushed\nframes 10\ntap 620 1100\nframes 20\ntapitem pausePushed\n"
                                "frames 20\ntapitem homePushed\nframes 5\ntapitem yesPushed\nframes 10\n";
    // The third attempt is followed at once by the button, with no noPushed between them, because
    // the last one leaves no popup open.
    auto day1 = f.script("day1.txt", "frames 5\n" + attempt + "tapitem noPushed\nframes 5\n" + attempt +
                                         "tapitem noPushed\nframes 5\n" + attempt + push + "dump " +
                                         f.path("closed.json") + "\n");
    auto first = f.run(portrait(kMarch10Noon, day1));
    // Skips only when the run failed over this very item. A failure for another reason goes on to
    // the assert below and is reported.
    if (first.exitCode != 0 && first.output.find("item 'challengePushed'") != std::string::npos)
        GTEST_SKIP() << "this build's home screen has no daily-challenge button";
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ((*f.readJson("closed.json"))["popup"]["type"].GetInt(), 9);

    // A new process on the same data, one minute before the day turns: the closed day has to be
    // read back from the stored settings.
    auto look = f.script("look.txt", "frames 5\n" + push + "dump " + f.path("next.json") + "\n");
    ASSERT_EQ(f.run(portrait("2026-03-11T07:59:00Z", look)).exitCode, 0);
    EXPECT_EQ((*f.readJson("next.json"))["popup"]["type"].GetInt(), 9);  // still the 10th's challenge

    auto day2 = f.script("day2.txt", "frames 5\n" + attempt + "dump " + f.path("again.json") + "\n");
    ASSERT_EQ(f.run(portrait("2026-03-11T08:00:00Z", day2)).exitCode, 0);
    auto again = f.readJson("again.json");
    ASSERT_TRUE(again);
    // The same popup and count as after a first attempt, so the three lost the day before no
    // longer weigh.
    EXPECT_EQ((*again)["popup"]["type"].GetInt(), 14);
    EXPECT_NE(std::string((*again)["popup"]["message"].GetString()).find("2 more chances"),
              std::string::npos);
    EXPECT_EQ((*readSettings(f))["CHALLENGE_MODE_COMPLETED"].GetInt(), 69);
}

}  // namespace
