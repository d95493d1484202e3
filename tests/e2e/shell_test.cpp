// The in-game shell driven through the real binary: the footer, the popups
// and the pause screen, tapped by the handlers' names.
#include "game_run.h"

#include "game/saved_game.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>

namespace {

constexpr int kDiamonds = 0, kClubs = 1, kHearts = 2, kSpades = 3;
// Numbers run from 1 for the ace to 13 for the king, giving ids 0 to 51: the club ace is 13 + 1 -
// 1 = 13, the spade four 39 + 4 - 1 = 42.
constexpr int id(int suit, int number) { return suit * 13 + number - 1; }

// A point of the empty table between the columns and the footer, and one
// outside the pause window, in a 720 x 1280 window.
constexpr const char* kTableTap = "tap 620 1000\nframes 20\n";
constexpr const char* kOutsidePauseWindow = "tap 20 640\nframes 5\n";

// Takes the path of a script file, not its text. Without newDeal the game goes on with the deal
// saved in the data folder.
std::vector<std::string> portrait(const std::string& script, bool newDeal) {
    std::vector<std::string> args = {"--size",       "720x1280",   "--fixed-step", "16",
                                     "--start-time", "1767268800", "--script",     script};
    if (newDeal) args.push_back("--new-deal");
    return args;
}

// Replaces the settings with one that marks the first start's notice as seen, so it does not cover
// the screen the scripts tap on.
void seenNotice(const GameFixture& f) {
    std::filesystem::create_directories(f.dataDir());
    std::ofstream(f.dataDir() + "/settings.json") << "{\"StylePopup\": true}";
}

// A saved deal: one face-up card on top of each column, everything else face
// down below them, the rest in the stock; 10 moves and a minute played.
SavedGame savedTable(const std::array<int, 7>& tops, const std::vector<int>& stock) {
    // tops and stock must not share a card, or it would be on the table twice. Whatever is in
    // neither is hidden: blockedTable leaves 52 - 7 - 1 = 44 cards, so columns 0 and 1 get seven
    // face-down cards and the others six.
    SavedGame game;
    std::vector<int> hidden;
    for (int c = 0; c < 52; ++c)
        if (std::find(tops.begin(), tops.end(), c) == tops.end() &&
            std::find(stock.begin(), stock.end(), c) == stock.end())
            hidden.push_back(c);
    for (std::size_t i = 0; i < hidden.size(); ++i) game.columns[i % 7].push_back({hidden[i], false});
    // The end of a column is its top, so the open cards have to go in after the hidden ones.
    for (int col = 0; col < 7; ++col) game.columns[col].push_back({tops[col], true});
    // The stock's top is its last card too: for twoHintTable that is the heart ten.
    game.stock = stock;
    game.moves = 10;
    game.playTimeMs = 60000;
    // Derived from the play time, so it has to come after it.
    game.shortTime = saved_game::shortTimeOf(game.playTimeMs);
    game.hasPlayTimeFile = true;
    // The record is simply each id once, in order; it does not describe the columns built above.
    for (int i = 0; i < 52; ++i) game.dealRecord[i] = i;
    return game;
}

// Red tops only and a red card in the stock: once it is drawn nothing can move.
SavedGame blockedTable() {
    // In solitaire a column takes only a card of the other colour, and with all tops red neither
    // they nor the heart nine can be placed on one another. No top is an ace, so nothing can go up
    // to the foundations either.
    return savedTable({id(kDiamonds, 2), id(kDiamonds, 3), id(kDiamonds, 4), id(kDiamonds, 5),
                       id(kDiamonds, 6), id(kDiamonds, 7), id(kDiamonds, 8)},
                      {id(kHearts, 9)});
}

// The club ace (column 1) can go up and the spade four (column 4) onto the
// diamond five (column 3); each uncovers a face-down card.
SavedGame twoHintTable() {
    return savedTable({id(kDiamonds, 2), id(kClubs, 1), id(kDiamonds, 4), id(kDiamonds, 5), id(kSpades, 4),
                       id(kDiamonds, 7), id(kDiamonds, 8)},
                      {id(kHearts, 9), id(kHearts, 10)});
}

// Every card open: each suit in a column from king down to ace.
SavedGame openTable() {
    // Columns 4 to 6 and the stock stay empty, so no card is hidden and the first move is enough
    // for the game to offer to finish the deal.
    SavedGame game;
    for (int suit = 0; suit < 4; ++suit)
        for (int number = 13; number >= 1; --number) game.columns[suit].push_back({id(suit, number), true});
    game.moves = 10;
    game.hasPlayTimeFile = true;
    for (int i = 0; i < 52; ++i) game.dealRecord[i] = i;
    return game;
}

// Each test gets its own fixture, with the notice already seen. A test saves a table or asks for a
// new deal, plays one script that writes named dumps, and reads those dumps once the game has
// ended; nothing is checked while it runs.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override { seenNotice(f); }
    void save(const SavedGame& game) { ASSERT_TRUE(saved_game::saveGameFiles(f.dataDir(), game)); }
    // Only returns the script line; the dump is written when play runs the script.
    std::string dump(const std::string& name) { return "dump " + f.path(name + ".json") + "\n"; }
    // Runs the script on the saved game, or on a new deal; the dumps it wrote are then read by name.
    void play(const std::string& script, bool newDeal = false) {
        auto run = f.run(portrait(f.script("s.txt", script), newDeal));
        // A failed ASSERT in a helper leaves the helper, not the test, which goes on to read its
        // dumps.
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }
    rapidjson::Document read(const std::string& name) {
        auto doc = f.readJson(name + ".json");
        // ASSERT works only in functions returning void, so a missing dump is noted with EXPECT
        // and an empty document is handed back.
        EXPECT_TRUE(doc) << name;
        return doc ? std::move(*doc) : rapidjson::Document();
    }
    // Finds the first item with this handler, visible or not, and gives nullptr if there is none.
    // The pointer leads into part and is good only as long as its document lives.
    static const rapidjson::Value* item(const rapidjson::Value& part, const char* callback) {
        for (const auto& it : part["items"].GetArray())
            if (std::string(it["callback"].GetString()) == callback) return &it;
        return nullptr;
    }
    GameFixture f;
};

TEST_F(ShellTest, ARestoredGameResumesFromThePauseScreenAndPlaysOn) {
    save(openTable());
    play(dump("paused") + "tapitem backPushed\nframes 20\n" + dump("resumed") + "tapcard " +
         std::to_string(id(kClubs, 1)) + "\nsettle\n" + dump("played"));
    auto paused = read("paused"), resumed = read("resumed"), played = read("played");
    // State 2 goes with the pause screen and state 1 with a game being played; several tests below
    // check the number alone.
    EXPECT_EQ(paused["state"].GetInt(), 2);
    EXPECT_TRUE(paused["paused"].GetBool());
    EXPECT_STREQ(paused["window"]["class"].GetString(), "PauseScreen");
    EXPECT_STREQ(paused["footer"]["mode"].GetString(), "pause");
    EXPECT_EQ(paused["window"]["items"].Size(), 5u);

    EXPECT_EQ(resumed["state"].GetInt(), 1);
    EXPECT_FALSE(resumed["paused"].GetBool());
    EXPECT_TRUE(resumed["window"]["class"].IsNull());
    EXPECT_STREQ(resumed["footer"]["mode"].GetString(), "game");

    // The ace may go to any of the four foundations, so their sizes are added up.
    EXPECT_EQ(played["foundations"][0].Size() + played["foundations"][1].Size() +
                  played["foundations"][2].Size() + played["foundations"][3].Size(),
              1u);
    // The saved table starts at 10 moves, and the ace makes it 11.
    EXPECT_EQ(played["header"]["moves"].GetInt(), 11);
}

TEST_F(ShellTest, OneUndoPressTakesBackAMoveAndTheTurnItCaused) {
    save(twoHintTable());
    // The table is tapped before the undo because the footer hides after two seconds, and tapitem
    // stops the script when its item is not visible.
    play("tapitem backPushed\nframes 20\ntapcard " + std::to_string(id(kClubs, 1)) + "\nsettle\n" +
         dump("moved") + kTableTap + "tapitem undoPushed\nsettle\n" + dump("undone"));
    auto moved = read("moved"), undone = read("undone");
    ASSERT_EQ(moved["undo"].Size(), 2u);  // the move and the turn-over
    EXPECT_TRUE(moved["columns"][1][moved["columns"][1].Size() - 1]["faceUp"].GetBool());
    EXPECT_EQ(undone["undo"].Size(), 0u);
    const auto& column = undone["columns"][1];
    // The ace is the column's last card again, and the one below it lies face down as in the saved
    // table.
    EXPECT_EQ(column[column.Size() - 1]["id"].GetInt(), id(kClubs, 1));
    EXPECT_FALSE(column[column.Size() - 2]["faceUp"].GetBool());
}

TEST_F(ShellTest, HintPressesWalkThroughTheMovesAndTheStock) {
    save(twoHintTable());
    std::string script = "tapitem backPushed\nframes 20\n" + std::string(kTableTap);
    // Each dump comes 3 frames after its press, while the glow is on, and 50 more frames pass
    // before the next press.
    for (int press = 1; press <= 4; ++press)
        script += "tapitem hintPushed\nframes 3\n" + dump("hint" + std::to_string(press)) + "frames 50\n";
    play(script);
    auto one = read("hint1"), two = read("hint2"), three = read("hint3"), four = read("hint4");
    for (auto* d : {&one, &two, &three, &four}) EXPECT_TRUE((*d)["glow"]["shown"].GetBool());
    // Two moves and the stock make a round of three, so the fourth press shows the same card as
    // the first.
    EXPECT_EQ(one["glow"]["card"].GetInt(), id(kClubs, 1));
    EXPECT_EQ(two["glow"]["card"].GetInt(), id(kSpades, 4));
    EXPECT_EQ(three["glow"]["card"].GetInt(), id(kHearts, 10));  // the stock's top
    EXPECT_EQ(four["glow"]["card"].GetInt(), id(kClubs, 1));     // and round again
}

TEST_F(ShellTest, PlayOnAfterNoMoreMovesRunsTheClockAgain) {
    save(blockedTable());
    // Tapping the heart nine draws the stock's only card, which leaves no move and brings up the
    // notice. Two waits of 2000 follow, one with the notice open and one after it is declined, to
    // compare the clock in both.
    play("tapitem backPushed\nframes 20\ntapcard " + std::to_string(id(kHearts, 9)) + "\nsettle\nframes 5\n" +
         dump("notice") + "wait 2000\n" + dump("held") + "tapitem noPushed\nframes 2\n" + dump("playing") +
         "wait 2000\n" + dump("later"));
    auto notice = read("notice"), held = read("held"), playing = read("playing"), later = read("later");
    ASSERT_TRUE(notice["popup"]["shown"].GetBool());
    EXPECT_EQ(notice["popup"]["type"].GetInt(), 4);
    EXPECT_NE(std::string(notice["popup"]["message"].GetString()).find("No more moves"), std::string::npos);
    EXPECT_NE(item(notice["popup"], "yesPushed"), nullptr);
    // The clock must not move at all while the notice is open, so the times are compared without
    // the tolerance used below.
    EXPECT_DOUBLE_EQ(held["header"]["playTimeMs"].GetDouble(), notice["header"]["playTimeMs"].GetDouble());
    EXPECT_FALSE(playing["popup"]["shown"].GetBool());
    // Both dumps are taken after the notice has gone, so the difference covers the second wait
    // alone; 1950 to 2050 passes.
    EXPECT_NEAR(later["header"]["playTimeMs"].GetDouble() - playing["header"]["playTimeMs"].GetDouble(), 2000,
                50);
}

TEST_F(ShellTest, ADeclinedAutoCompleteIsFinishedByTheFootersItem) {
    save(openTable());
    // Any ace would do as the first move that brings the offer. After the refusal the table is
    // tapped so that the footer, and its auto-complete item, is there to be pressed.
    play("tapitem backPushed\nframes 20\ntapcard " + std::to_string(id(kSpades, 1)) + "\nsettle\nframes 3\n" +
         dump("offer") + "tapitem noPushed\nframes 3\n" + kTableTap + dump("declined") +
         "tapitem autoCompletePushed\nframes 200\n" + dump("finishing") + "wait 8000\n" + dump("won"));
    auto offer = read("offer"), declined = read("declined"), finishing = read("finishing"), won = read("won");
    EXPECT_EQ(offer["popup"]["type"].GetInt(), 2);
    EXPECT_STREQ(offer["popup"]["message"].GetString(), "");
    // The mode is 2 while the offer is open and 1 once it is declined; in that state the footer's
    // item must be visible and enabled.
    EXPECT_EQ(offer["autoWinMode"].GetInt(), 2);
    EXPECT_EQ(declined["autoWinMode"].GetInt(), 1);
    const auto* autoItem = item(declined["footer"], "autoCompletePushed");
    // Fatal, because the lines below follow the pointer.
    ASSERT_NE(autoItem, nullptr);
    EXPECT_TRUE((*autoItem)["visible"].GetBool());
    EXPECT_TRUE((*autoItem)["enabled"].GetBool());
    EXPECT_EQ(finishing["state"].GetInt(), 4);  // the last card went up
    // The win comes in two steps: state 4 once the cards are up, and state 6 only after the
    // further wait of 8000.
    EXPECT_EQ(won["state"].GetInt(), 6);
}

TEST_F(ShellTest, ReplayDealsTheSameCardsAndRedealOthers) {
    // No card is moved in this script, so the first dump shows the deal as it was dealt and the
    // replayed columns can be compared with it directly. Each table tap brings the footer back for
    // the pause button.
    play(std::string(kTableTap) + dump("first") +
             "tapitem pausePushed\nframes 20\ntapitem replayPushed\nsettle\n" + dump("replayed") + kTableTap +
             "tapitem pausePushed\nframes 20\ntapitem redealPushed\nsettle\n" + dump("redealt"),
         true);
    auto first = read("first"), replayed = read("replayed"), redealt = read("redealt");
    EXPECT_EQ(replayed["state"].GetInt(), 1);
    // rapidjson compares arrays element by element, so the cards must match in order as well, and
    // in the columns their open or hidden side too.
    EXPECT_TRUE(replayed["dealRecord"] == first["dealRecord"]);
    EXPECT_TRUE(replayed["columns"] == first["columns"]);
    EXPECT_EQ(redealt["state"].GetInt(), 1);
    EXPECT_FALSE(redealt["dealRecord"] == first["dealRecord"]);
    EXPECT_EQ(redealt["header"]["moves"].GetInt(), 0);
}

TEST_F(ShellTest, TheFooterHidesAfterTwoSecondsAndATableTapBringsItBack) {
    // The opening tap shows the footer whatever the start left of it, and its two seconds run from
    // there; 2400 is just past them.
    play(std::string(kTableTap) + dump("shown") + "wait 2400\n" + dump("hidden") + kTableTap + dump("back"),
         true);
    auto shown = read("shown"), hidden = read("hidden"), back = read("back");
    for (auto* d : {&shown, &back}) {
        EXPECT_TRUE((*d)["footer"]["shown"].GetBool());
        EXPECT_TRUE((*item((*d)["footer"], "undoPushed"))["visible"].GetBool());
    }
    EXPECT_FALSE(hidden["footer"]["shown"].GetBool());
    // A hidden button stays in the footer's list with visible set to false, so item still finds
    // it.
    EXPECT_FALSE((*item(hidden["footer"], "undoPushed"))["visible"].GetBool());
}

// With a mouse the footer shows while the pointer is in its band and stays
// while it rests there; a click on a button acts at once, even on a bar
// that was still away. A finger's tap there only brings the bar back.
TEST_F(ShellTest, AMousePointerInTheFootersBandHoldsItAndAClickActsAtOnce) {
    // In a 1280 x 720 window, where the bar away leaves nothing of its buttons on screen.
    auto landscape = [&](const std::string& script) {
        // No size is passed, so the window has the game's default of 1280 x 720. Each call is a
        // run of its own with a new deal.
        auto run = f.run({"--fixed-step", "16", "--start-time", "1767268800", "--new-deal", "--script",
                          f.script("s.txt", script)});
        ASSERT_EQ(run.exitCode, 0) << run.output;
    };
    // The point 100 710 lies 10 above the bottom edge, in the footer's band, and 640 360 is the
    // middle of the window. Resting for 5000 is well past two seconds, so only the pointer can be
    // holding the bar. After it leaves, the bar must still be there at 1500 and be gone at 2500.
    landscape("settle\n" + dump("dealt") + "pointer 100 710\nframes 20\n" + dump("hovered") + "wait 5000\n" +
              dump("resting") + "pointer 640 360\nwait 1500\n" + dump("leftNow") + "wait 1000\n" +
              dump("left"));
    auto dealt = read("dealt"), hovered = read("hovered"), resting = read("resting"),
         leftNow = read("leftNow"), left = read("left");
    EXPECT_FALSE(dealt["footer"]["shown"].GetBool());
    for (auto* d : {&hovered, &resting}) {
        EXPECT_TRUE((*d)["footer"]["held"].GetBool());
        EXPECT_TRUE((*d)["footer"]["shown"].GetBool());
        EXPECT_TRUE((*item((*d)["footer"], "pausePushed"))["visible"].GetBool());
    }
    EXPECT_TRUE(leftNow["footer"]["shown"].GetBool()) << "the two seconds count from leaving";
    EXPECT_FALSE(left["footer"]["held"].GetBool());
    EXPECT_FALSE(left["footer"]["shown"].GetBool());

    // The pause button's place on the shown bar, tapped and clicked while the bar is away.
    const auto* pause = item(hovered["footer"], "pausePushed");
    ASSERT_NE(pause, nullptr);
    // The place is read from the hovered dump because the bar is fully shown there. An item's x
    // and y are its centre, so the tap and the click land in the middle of the button.
    const std::string at =
        std::to_string((*pause)["x"].GetDouble()) + " " + std::to_string((*pause)["y"].GetDouble());
    // The tap comes first and only shows the bar; the wait of 2500 lets it hide again, so the
    // click also meets a hidden bar and the two can be compared.
    landscape("settle\nwait 500\ntap " + at + "\nframes 5\n" + dump("tapped") + "wait 2500\n" + dump("away") +
              "click " + at + "\nframes 5\n" + dump("clicked"));
    auto tapped = read("tapped"), away = read("away"), clicked = read("clicked");
    EXPECT_EQ(tapped["state"].GetInt(), 1) << "a finger's tap on the hidden bar only shows it";
    EXPECT_TRUE(tapped["footer"]["shown"].GetBool());
    EXPECT_FALSE(away["footer"]["shown"].GetBool());
    EXPECT_EQ(clicked["state"].GetInt(), 2) << "one click on the hidden pause button pauses";
}

TEST_F(ShellTest, ATapOutsideThePauseWindowGoesBackToTheGame) {
    // The tap at 600 700 meets the window but no button and must change nothing; only the one at
    // 20 640, left of the window, resumes the game.
    play(std::string(kTableTap) + "tapitem pausePushed\nframes 20\n" + dump("paused") +
             "tap 600 700\nframes 5\n" + dump("inside") + kOutsidePauseWindow + dump("back"),
         true);
    auto paused = read("paused"), inside = read("inside"), back = read("back");
    EXPECT_EQ(paused["state"].GetInt(), 2);
    EXPECT_EQ(inside["state"].GetInt(), 2);  // inside the window, on no button
    EXPECT_EQ(back["state"].GetInt(), 1);
    EXPECT_FALSE(back["paused"].GetBool());
}

TEST_F(ShellTest, BackFromTheBackgroundThePauseScreenIsThereToResume) {
    // The script never presses pause: leaving for the background and coming back is what has to
    // bring up the pause screen, complete with its five items.
    play(std::string(kTableTap) + "background\nforeground\nframes 20\n" + dump("returned") +
             "tapitem backPushed\nframes 20\n" + dump("resumed"),
         true);
    auto returned = read("returned"), resumed = read("resumed");
    EXPECT_EQ(returned["state"].GetInt(), 2);
    EXPECT_STREQ(returned["window"]["class"].GetString(), "PauseScreen");
    EXPECT_EQ(returned["window"]["items"].Size(), 5u);
    EXPECT_STREQ(returned["footer"]["mode"].GetString(), "pause");
    EXPECT_EQ(resumed["state"].GetInt(), 1);
}

TEST_F(ShellTest, AMissingItemStopsTheScriptAndNamesWhatExists) {
    auto run = f.run(portrait(f.script("s.txt", std::string(kTableTap) + "\ntapitem yesPushed\n"), true));
    // A script that cannot go on ends the game with exit code 2 instead of skipping the step.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find(":4: no visible, enabled item 'yesPushed'"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("undoPushed, pausePushed, hintPushed"), std::string::npos) << run.output;
}

}  // namespace
