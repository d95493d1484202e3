// Deals played through the real binary by scripted touches.
#include "game_run.h"
#include "solved_play.h"

#include "game/deal_table.h"
#include "table/solver/solver.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

// Finds a deal that the solver wins, then has the real binary deal it again and plays the solver's
// moves as touches. The same start time brings the same cards back, which ties the search to the
// later run: its solution and its dump are turned by scriptFor into a script for that very deal.
// The data folder is cleared in between and the settings written anew, so nothing from the search
// is resumed. The last test needs no solver and looks a dealt game up in the shipped table.
constexpr const char* kStep = kPlayStep;

// The parameter is the number of cards turned with each draw.
class WinTest : public ::testing::TestWithParam<int> {};

TEST_P(WinTest, TheSolversPlayRepliedByTouchesWinsTheDeal) {
    const int draw = GetParam();
    GameFixture f;
    auto deal = findSolvedDeal(f, draw);
    ASSERT_TRUE(deal) << "no deal found that the solver wins";
    // The same start moment deals the same cards again; play them.
    std::filesystem::remove_all(f.dataDir());
    // The extra text is placed inside the settings object, hence its leading comma. The draw count
    // must be the one the deal was solved for, or the moves would not fit.
    writeSettings(f, ", \"DRAW_TYPE\": " + std::to_string(draw));
    // Dumped right after the last drop, then once the animation has run out.
    std::string moves = scriptFor(deal->solution, deal->dump);
    // Cuts the script after the last drop, so that the dump comes before the winning animation has
    // run. The script must contain a "settle" line: without one, rfind gives npos and erase
    // throws.
    moves.erase(moves.rfind("settle\n"));
    auto script = f.script("win.txt", moves + "dump " + f.path("won.json") + "\nsettle\n");
    auto run = f.run({"--fixed-step", kStep, "--start-time", deal->startTime, "--new-deal", "--script",
                      script, "--dump-state", f.path("after.json")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto won = f.readJson("won.json");
    auto after = f.readJson("after.json");
    ASSERT_TRUE(won && after);
    EXPECT_EQ((*won)["state"].GetInt(), 4) << "the last card did not end the deal";
    for (unsigned i = 0; i < 4; ++i) EXPECT_EQ((*won)["foundations"][i].Size(), 0u);  // the cards are flying
    EXPECT_EQ((*after)["state"].GetInt(), 6);  // the animation ends on the result
    // At least as many moves as the solution has: for 120 of them the counter must be above 119.
    EXPECT_GT((*won)["header"]["moves"].GetInt(), static_cast<int>(deal->solution.moves.size()) - 1);
}

INSTANTIATE_TEST_SUITE_P(DrawOneAndThree, WinTest, ::testing::Values(1, 3));

TEST(PlayTest, ARunDroppedWhereItDoesNotFitGoesBack) {
    GameFixture f;
    writeSettings(f, "");
    // Find a deal whose first column move we can make by hand: play the solver's
    // first placements until a column holds a run of three, then drop it on an
    // empty foundation place, which no run fits.
    auto deal = findSolvedDeal(f, 1);
    ASSERT_TRUE(deal);
    std::string prefix;
    int runCard = -1;
    {
        // Replay placements until some move carries at least three cards.
        std::ostringstream partial;
        // A copy, since it is cut short below while the deal keeps its full solution.
        solver::SolveResult firstPart = deal->solution;
        std::size_t k = 0;
        // Stops at the first move that takes three or more cards off a column. If there is none, k
        // ends at the size and the test is skipped, because there is nothing to drag.
        for (; k < firstPart.moves.size(); ++k)
            if (firstPart.moves[k].kind == solver::PlayerMove::Kind::Place &&
                firstPart.moves[k].cards.size() >= 3 &&
                firstPart.moves[k].from.pile == table::PileKind::Column)
                break;
        if (k == firstPart.moves.size()) GTEST_SKIP() << "this deal's solution never moves a run of three";
        // The card to take hold of is the first of the run.
        runCard = firstPart.moves[k].cards.front();
        // Keeps the moves before k and drops move k itself, so the run still lies in its column
        // when the script drags it.
        firstPart.moves.resize(k);
        prefix = scriptFor(firstPart, deal->dump);
    }
    const auto& found = deal->dump["layout"]["foundations"][3];
    const double height = deal->dump["screen"]["height"].GetDouble();
    std::filesystem::remove_all(f.dataDir());
    writeSettings(f, "");
    // Three moments of one drag: before it, one frame after the drop, and once everything has
    // settled. The height less y turns the layout's upward y into a touch point counted from the
    // top.
    auto script = f.script("run.txt", prefix + "dump " + f.path("before.json") + "\ndragcard " +
                                          std::to_string(runCard) + " " +
                                          std::to_string(std::lround(found["x"].GetDouble())) + " " +
                                          std::to_string(std::lround(height - found["y"].GetDouble())) +
                                          "\nframes 1\ndump " + f.path("returning.json") + "\nsettle\n");
    auto run = f.run({"--fixed-step", kStep, "--start-time", deal->startTime, "--new-deal", "--script",
                      script, "--dump-state", f.path("after.json")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto before = f.readJson("before.json");
    auto returning = f.readJson("returning.json");
    auto after = f.readJson("after.json");
    ASSERT_TRUE(before && returning && after);
    EXPECT_EQ((*after)["columns"], (*before)["columns"]);
    // A refused drop must not leave a step to undo either.
    EXPECT_EQ((*after)["undo"].Size(), (*before)["undo"].Size());
    const auto& card = (*after)["cards"][runCard];
    const auto& was = (*before)["cards"][runCard];
    EXPECT_DOUBLE_EQ(card["x"].GetDouble(), was["x"].GetDouble());
    EXPECT_DOUBLE_EQ(card["y"].GetDouble(), was["y"].GetDouble());
    // Still on its way back one frame after the drop: an animation, not a jump.
    EXPECT_NE((*returning)["cards"][runCard]["y"].GetDouble(), was["y"].GetDouble());
}

TEST(PlayTest, AQuitMidDealComesBackPausedWithEverything) {
    GameFixture f;
    auto deal = findSolvedDeal(f, 1);
    ASSERT_TRUE(deal);
    solver::SolveResult firstMoves = deal->solution;
    // The minimum keeps resize from lengthening a solution of fewer than 12 moves with empty ones.
    firstMoves.moves.resize(std::min<std::size_t>(12, firstMoves.moves.size()));
    std::filesystem::remove_all(f.dataDir());
    writeSettings(f, "");
    auto script = f.script("half.txt", scriptFor(firstMoves, deal->dump) + "wait 3000\n");
    auto first = f.run({"--fixed-step", kStep, "--start-time", deal->startTime, "--new-deal", "--script",
                        script, "--dump-state", f.path("quit.json")});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // Neither --new-deal nor a start time is given, so the cards have to come from the save.
    auto second = f.run({"--fixed-step", kStep, "--frames", "3", "--dump-state", f.path("restored.json")});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    auto quit = f.readJson("quit.json");
    auto restored = f.readJson("restored.json");
    ASSERT_TRUE(quit && restored);
    auto& q = *quit;
    auto& r = *restored;
    EXPECT_EQ(r["state"].GetInt(), 2);
    EXPECT_TRUE(r["paused"].GetBool());
    for (const char* pile : {"stock", "waste", "columns", "foundations", "undo", "dealRecord"})
        EXPECT_EQ(r[pile], q[pile]) << pile;
    EXPECT_EQ(r["header"]["score"], q["header"]["score"]);
    EXPECT_EQ(r["header"]["moves"], q["header"]["moves"]);
    // Shows that the clock ran during the three-second wait; two clocks at zero would pass the
    // next check as well.
    EXPECT_GT(q["header"]["playTimeMs"].GetDouble(), 3000);
    // The restored deal is paused, so its three frames may add no more than the 20 ms of
    // tolerance.
    EXPECT_NEAR(r["header"]["playTimeMs"].GetDouble(), q["header"]["playTimeMs"].GetDouble(), 20);
}

}  // namespace

namespace {

TEST(DealSourceTest, AWinnableDealComesFromTheShippedTable) {
    GameFixture f;
    writeSettings(f, ", \"DEAL_TYPE\": true");
    auto run =
        f.run({"--fixed-step", kStep, "--new-deal", "--frames", "1", "--dump-state", f.path("deal.json")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto dump = f.readJson("deal.json");
    ASSERT_TRUE(dump);
    // Reads the table from the assets folder itself, independently of the run, to have something
    // to compare with.
    auto table = deal_table::readDealTable(std::string(VERDANELL_ASSETS) + "/solvable");
    ASSERT_TRUE(table);
    auto dealt = dealOf(*dump);
    // No start time is fixed, so any entry may have been dealt; the test asks only that the whole
    // deal is one of them.
    EXPECT_NE(std::find(table->begin(), table->end(), dealt), table->end());
}

}  // namespace
