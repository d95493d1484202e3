// The game played and run by keyboard alone, through the real binary.
#include "game_run.h"
#include "solved_play.h"

#include "engine/sdl/image_decode.h"
#include "engine/sdl/pixel_image.h"
#include "game/saved_game.h"

#include <gtest/gtest.h>
#include <array>
#include <filesystem>
#include <sstream>
#include <tuple>
#include <vector>

namespace {

// Keys that bring the cursor to the first foundation from anywhere on a
// landscape table: left runs out at a foundation, up climbs to the first.
std::string homeKeys() {
    std::string keys;
    // Coming from the waste, seven lefts cross to column 0 and the eighth reaches a foundation; a
    // press too many at the edge changes nothing. Three ups are enough from the last foundation,
    // index 3, to index 0.
    for (int i = 0; i < 9; ++i) keys += "key left\n";
    for (int i = 0; i < 3; ++i) keys += "key up\n";
    return keys;
}

// The state the script dumped as name.json; empty, and a failure, when it is missing.
rapidjson::Document readDump(const GameFixture& f, const std::string& name) {
    auto doc = f.readJson(name + ".json");
    // An EXPECT, because ASSERT_TRUE returns without a value and cannot stand in a function that
    // returns a document. The caller goes on after the failure is recorded.
    EXPECT_TRUE(doc) << name;
    return doc ? std::move(*doc) : rapidjson::Document();
}

std::string repeat(const std::string& key, int n) {
    std::string keys;
    // With n at 0 nothing is added, as for foundation 0 or for a run that is only the column's top
    // card.
    for (int i = 0; i < n; ++i) keys += "key " + key + "\n";
    return keys;
}

// From the first foundation, in landscape: right reaches column 0, then the
// next columns, then the waste; down the next foundations.
std::string toPile(const solver::PileRef& pile) {
    if (pile.pile == table::PileKind::Foundation) return repeat("down", pile.index);
    // Seven rights end on column 6 and the eighth on the waste, whatever the waste holds.
    if (pile.pile == table::PileKind::Waste) return repeat("right", 8);
    // The first right only leaves the foundations for column 0, hence the extra one: column 3
    // takes four.
    return repeat("right", pile.index + 1);
}

// The solver's play as keys: space draws, m picks a run up and m drops it.
std::string keysFor(const solver::SolveResult& solution) {
    // The script is written before the game runs, so the table is tracked here by counts alone.
    // columnSize holds all cards of a column, face-down ones included, and starts as the deal lays
    // them out.
    std::array<int, 7> columnSize{1, 2, 3, 4, 5, 6, 7};
    // 0 + 1 + ... + 6 = 21 cards lie face down after the deal, and 52 - 28 = 24 are left for stock
    // and waste together.
    int faceDown = 21, talon = 24;
    bool offered = false;
    std::ostringstream script;
    for (std::size_t k = 0; k < solution.moves.size(); ++k) {
        const auto& move = solution.moves[k];
        using Kind = solver::PlayerMove::Kind;
        // Anything but a placement is one press of space. It takes no card out of stock and waste
        // together, so none of the counts change.
        if (move.kind != Kind::Place) {
            script << "key space\nsettle\n";
            continue;
        }
        // Each trip starts over from the first foundation, so the script never needs to know where
        // the last move left the cursor.
        script << homeKeys() << toPile(move.from);
        // place counts from the column's base, starting at 0. In a column of seven, a run from
        // place 4 begins 7 - 1 - 4 = 2 steps above the top card. The steps must be worked out
        // before the run is subtracted from the size.
        if (move.from.pile == table::PileKind::Column) {
            // From the column's top card up to the run's first card.
            script << repeat("up", columnSize[move.from.index] - 1 - move.from.place);
            columnSize[move.from.index] -= static_cast<int>(move.cards.size());
        }
        // The way to the target is walked with the run in hand, so homeKeys has to work while
        // carrying too. The settle lets the drop finish before the next move's keys arrive.
        script << "key m\n" << homeKeys() << toPile(move.to) << "key m\nsettle\n";
        if (move.to.pile == table::PileKind::Column)
            columnSize[move.to.index] += static_cast<int>(move.cards.size());
        // A move that uncovers a face-down card has it in revealed; a negative value means none
        // was turned over.
        if (move.revealed >= 0) --faceDown;
        // Only a placement from the waste shrinks the talon, one card at a time.
        if (move.from.pile == table::PileKind::Waste) --talon;
        // The offer comes once, when no card is hidden and stock and waste are both empty. After
        // the last move there is nothing left to offer, and an escape there would land in a won
        // game.
        if (!offered && faceDown == 0 && talon == 0 && k + 1 < solution.moves.size()) {
            // The offer to finish by itself: the back key declines.
            offered = true;
            // Two frames give the popup time to open. Left open, it would take the keys of the
            // following moves.
            script << "frames 2\nkey escape\nsettle\n";
        }
    }
    return script.str();
}

TEST(KeyboardTest, TheSolversPlayAsKeysAloneWinsTheDeal) {
    GameFixture f;
    auto deal = findSolvedDeal(f, 1);
    ASSERT_TRUE(deal) << "no deal found that the solver wins";
    // Clears whatever the search for a deal left in the data folder, so that the deal is played
    // with just the settings written next.
    std::filesystem::remove_all(f.dataDir());
    writeSettings(f, ", \"DRAW_TYPE\": 1");
    std::string keys = keysFor(deal->solution);
    // Without the last move's settle, the dump comes right after the final drop and catches state
    // 4. The settle put behind the dump then lets the game go on to state 6, which --dump-state
    // records at the end. The last settle in the text does belong to the last move, since keysFor
    // adds no declined offer after it.
    keys.erase(keys.rfind("settle\n"));
    auto script = f.script("keys.txt", keys + "dump " + f.path("won.json") + "\nsettle\n");
    // The start time decides the deal, so the one that came with the solution has to be passed on.
    // With another, the keys would be played on the wrong cards.
    auto run = f.run({"--fixed-step", kPlayStep, "--start-time", deal->startTime, "--new-deal", "--script",
                      script, "--dump-state", f.path("after.json")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto won = f.readJson("won.json");
    auto after = f.readJson("after.json");
    ASSERT_TRUE(won && after);
    // State 4 is the moment the deal is won and state 6 is where the game stands after settling.
    EXPECT_EQ((*won)["state"].GetInt(), 4) << "the last card did not end the deal";
    EXPECT_EQ((*after)["state"].GetInt(), 6);
    // Every move was a drag the game recorded, none a tap that went elsewhere.
    EXPECT_GT((*won)["header"]["moves"].GetInt(), static_cast<int>(deal->solution.moves.size()) - 1);
}

// Each shortcut does what its button does, in the states where the button is.
TEST(KeyboardTest, ShortcutsPushTheirButtonsAndThePopupTakesOnlyItsOwn) {
    GameFixture f;
    writeSettings(f, "");
    auto dump = [&](const std::string& name) { return "dump " + f.path(name + ".json") + "\n"; };
    // One run goes through all the shortcuts, so each step starts from the state the one before it
    // left. The draw is undone early to empty the waste again: that is what lets the later checks
    // for zero waste cards prove that space drew nothing under the pause screen or the popup.
    auto script = f.script(
        "keys.txt",
        "frames 2\n" + dump("start") + "key space\nsettle\n" + dump("drawn") + "key ctrl+z\nsettle\n" +
            dump("undone") + "key h\nframes 3\n" + dump("hinted") + "key escape\nframes 20\n" +
            dump("paused") + "key space\nsettle\n" + dump("pausedSpace") + "key p\nframes 20\n" +
            dump("resumed") + "key p\nframes 20\nkey escape\nframes 20\n" + dump("back") +
            "key ctrl+n\nframes 3\nkey space\nsettle\n" + dump("asked") + "key escape\nframes 3\n" +
            dump("kept") + "key ctrl+n\nframes 3\nkey right\nkey enter\nsettle\n" + dump("redealt") +
            "key ctrl+q\nframes 5\n" + dump("afterQuit"));
    auto run =
        f.run({"--fixed-step", kPlayStep, "--start-time", "1767268800", "--new-deal", "--script", script});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto read = [&](const std::string& name) { return readDump(f, name); };
    auto start = read("start"), drawn = read("drawn"), undone = read("undone"), hinted = read("hinted");
    auto paused = read("paused"), pausedSpace = read("pausedSpace"), resumed = read("resumed"),
         back = read("back");
    auto asked = read("asked"), kept = read("kept"), redealt = read("redealt");
    // The stock starts with 24 cards, so one draw leaves 1 and 23.
    EXPECT_EQ(drawn["waste"].Size(), 1u);
    EXPECT_EQ(drawn["stock"].Size(), 23u);
    EXPECT_EQ(undone["waste"].Size(), 0u);
    // The whole arrays are compared, not just their sizes, so the card must also be back in its
    // old position.
    EXPECT_EQ(undone["stock"], start["stock"]);
    EXPECT_TRUE(hinted["glow"]["shown"].GetBool());
    EXPECT_EQ(paused["state"].GetInt(), 2);
    EXPECT_TRUE(paused["paused"].GetBool());
    EXPECT_EQ(pausedSpace["waste"].Size(), 0u) << "the stock was drawn from behind the pause screen";
    EXPECT_EQ(resumed["state"].GetInt(), 1);
    EXPECT_EQ(back["state"].GetInt(), 1) << "escape on the pause screen goes back to the game";
    EXPECT_TRUE(asked["popup"]["shown"].GetBool());
    // Type 0 is the question whether to deal anew; the offer to finish the deal is type 2.
    EXPECT_EQ(asked["popup"]["type"].GetInt(), 0);
    EXPECT_EQ(asked["waste"].Size(), 0u) << "a key reached the table under the popup";
    EXPECT_FALSE(kept["popup"]["shown"].GetBool());
    // The deal record tells one deal from another: it must survive escape on the question and
    // change once the question is answered with yes.
    EXPECT_EQ(kept["dealRecord"], start["dealRecord"]);
    EXPECT_EQ(redealt["state"].GetInt(), 1);
    EXPECT_NE(redealt["dealRecord"], start["dealRecord"]);
    // The missing file is the proof here: the script's last dump comes five frames after ctrl+q,
    // when the game must be gone. readDump would count the missing file as a failure, so readJson
    // is called directly.
    EXPECT_FALSE(f.readJson("afterQuit.json")) << "the game went on after ctrl+q";

    // The deal was saved on the way out and comes back paused.
    auto again = f.run({"--fixed-step", kPlayStep, "--frames", "2", "--dump-state", f.path("restored.json")});
    ASSERT_EQ(again.exitCode, 0) << again.output;
    auto restored = read("restored");
    EXPECT_EQ(restored["state"].GetInt(), 2);
    EXPECT_EQ(restored["dealRecord"], redealt["dealRecord"]);
}

// A draw taken back, by the key or by the footer's button, leaves its card
// on top of the stock, where Space finds it again.
TEST(KeyboardTest, SpaceDrawsAgainAfterADrawIsUndone) {
    for (const char* undo : {"key ctrl+z", "tap 5 715\nframes 20\ntapitem undoPushed"}) {
        // Each way to undo gets a folder of its own, so the second pass cannot find what the first
        // one saved.
        GameFixture f;
        writeSettings(f, "");
        const std::string draw = "key space\nsettle\n";
        auto script = f.script("keys.txt", "frames 2\n" + draw + draw + undo + "\nsettle\n" + draw + draw +
                                               "dump " + f.path("after.json") + "\n");
        auto run = f.run(
            {"--fixed-step", kPlayStep, "--start-time", "1767268800", "--new-deal", "--script", script});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        auto after = readDump(f, "after");
        // Two draws, one taken back, then two more leave 2 - 1 + 2 = 3 cards in the waste and 24 -
        // 3 = 21 in the stock.
        EXPECT_EQ(after["waste"].Size(), 3u) << undo;
        EXPECT_EQ(after["stock"].Size(), 21u) << undo;
        // An undo counts as a move and takes none away: 2 + 1 + 2 = 5.
        EXPECT_EQ(after["header"]["moves"].GetInt(), 5) << undo;
    }
}

// Off the table the arrows and Tab walk the screen's buttons and Enter pushes
// the one in focus; a question that would end the deal starts on its no.
TEST(KeyboardTest, ArrowsAndTabWalkTheButtonsAndEnterPushesTheFocusedOne) {
    GameFixture f;
    writeSettings(f, "");
    auto dump = [&](const std::string& name) { return "dump " + f.path(name + ".json") + "\n"; };
    // On the question, right and left go to yes and back, so enter answers no. On the pause screen
    // that follows, the first enter only makes the focus visible; the second, after the arrows and
    // Tab have moved it, pushes the button.
    auto script = f.script("keys.txt", "frames 2\n" + dump("start") + "key ctrl+n\nframes 3\n" +
                                           dump("asked") + "key right\n" + dump("yes") + "key left\n" +
                                           dump("no") + "key enter\nframes 3\n" + dump("kept") +
                                           "key escape\nframes 20\nkey enter\n" + dump("shown") +
                                           "key down\nkey down\nkey tab\nkey shift+tab\n" + dump("home") +
                                           "key enter\nframes 20\n" + dump("left"));
    auto run =
        f.run({"--fixed-step", kPlayStep, "--start-time", "1767268800", "--new-deal", "--script", script});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto read = [&](const std::string& name) { return readDump(f, name); };
    auto start = read("start"), asked = read("asked"), yes = read("yes"), no = read("no"),
         kept = read("kept");
    auto shown = read("shown"), home = read("home"), left = read("left");
    EXPECT_STREQ(asked["cursor"]["button"].GetString(), "noPushed");
    EXPECT_STREQ(yes["cursor"]["button"].GetString(), "yesPushed");
    EXPECT_STREQ(no["cursor"]["button"].GetString(), "noPushed");
    EXPECT_FALSE(kept["popup"]["shown"].GetBool());
    // The popup closes after yes as well, so only the unchanged record shows that the answer was
    // no.
    EXPECT_EQ(kept["dealRecord"], start["dealRecord"]) << "enter on no dealt anew";
    EXPECT_EQ(shown["state"].GetInt(), 2) << "the first enter on a screen only shows the focus";
    EXPECT_STREQ(shown["cursor"]["button"].GetString(), "redealPushed");
    EXPECT_STREQ(home["cursor"]["button"].GetString(), "homePushed");
    // State 0 is the home screen, where homePushed leads.
    EXPECT_EQ(left["state"].GetInt(), 0);
}

TEST(KeyboardTest, TheBackKeyOnTheHomeScreenDoesNothing) {
    GameFixture f;
    writeSettings(f, "");
    // With no saved deal and no --new-deal the game stays on its home screen. Escape, p and space
    // all do something during a deal; here none of them may change the state or open a popup.
    auto script = f.script("keys.txt", "frames 2\nkey escape\nkey p\nkey space\nframes 20\n");
    auto run = f.run({"--fixed-step", kPlayStep, "--script", script, "--dump-state", f.path("home.json")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto home = f.readJson("home.json");
    ASSERT_TRUE(home);
    EXPECT_EQ((*home)["state"].GetInt(), 0);
    EXPECT_FALSE((*home)["popup"]["shown"].GetBool());
}

constexpr int kClubs = 1, kHearts = 2, kSpades = 3;
// Card ids run from 0 to 51, thirteen to a suit, with the ace as number 1 and the king as 13. The
// king of spades is 3 * 13 + 12 = 51, the queen of hearts 2 * 13 + 11 = 37 and the jack of clubs 1
// * 13 + 10 = 23.
constexpr int id(int suit, int number) { return suit * 13 + number - 1; }

// Column 0 ends in a run of three open cards (king of spades, queen of
// hearts, jack of clubs) over two face-down cards; every other column holds
// face-down cards under one open card; the rest is in the stock.
SavedGame runTable() {
    SavedGame game;
    const std::vector<int> run = {id(kSpades, 13), id(kHearts, 12), id(kClubs, 11)};
    std::vector<int> rest;
    // The 49 cards outside the run, in id order. Taking the run out first keeps any card from
    // being placed twice.
    for (int c = 0; c < 52; ++c)
        if (std::find(run.begin(), run.end(), c) == run.end()) rest.push_back(c);
    // Index of the next card to place. Column 0 takes 2 from rest and the other six take 2 + 3 +
    // ... + 7 = 27, which leaves 49 - 29 = 20 for the stock.
    std::size_t next = 0;
    for (int col = 0; col < 7; ++col) {
        // Column 0 would have no hidden card in a dealt table; two are put there so that the run
        // starts at place 2 and the cursor has something to stop above.
        const int hidden = col == 0 ? 2 : col;
        for (int i = 0; i < hidden; ++i) game.columns[col].push_back({rest[next++], false});
        if (col == 0)
            for (int c : run) game.columns[col].push_back({c, true});
        else
            game.columns[col].push_back({rest[next++], true});
    }
    while (next < rest.size()) game.stock.push_back(rest[next++]);
    game.hasPlayTimeFile = true;
    // Each card id once, in plain id order; the record does not describe the layout above.
    for (int i = 0; i < 52; ++i) game.dealRecord[i] = i;
    return game;
}

// Pixels of exactly this colour in a screenshot.
long pixelsOf(const std::string& path, std::uint32_t argb) {
    auto decoded = engine::sdl::decodeImageFile(path);
    // An image that cannot be read gives -1, which fails both the checks for more than 500 pixels
    // and the check for exactly 0. A plain 0 would pass the latter.
    if (!decoded.image) return -1;
    long n = 0;
    for (int y = 0; y < decoded.image->height(); ++y)
        for (int x = 0; x < decoded.image->width(); ++x) n += decoded.image->row(y)[x] == argb;
    return n;
}

// Opaque ARGB colours of the cursor's frame, the first while it points and the second while it
// carries. They are matched exactly, so a change of either colour in the game has to be made here
// too.
constexpr std::uint32_t kPointingColour = 0xFFFFD60A, kCarryingColour = 0xFF28C8FF;

class CursorLookTest : public ::testing::TestWithParam<const char*> {};

// The cursor on a column's run, then that run carried to column 2, in a
// theme; the screenshots stay in the build's screenshots folder.
TEST_P(CursorLookTest, TheCursorFramesTheRunAndACarriedRunHangsOverItsTarget) {
    // One name sets both the cards and the background, and it goes into the screenshot names so
    // that the themes do not overwrite each other's pictures.
    const std::string theme = GetParam();
    GameFixture f;
    writeSettings(f, ", \"CARD_THEME\": \"" + theme + "\", \"BG_THEME\": \"" + theme + "\"");
    // The table has to be on disk before the game starts, since the run below passes no --new-deal
    // and takes up what it finds saved.
    ASSERT_TRUE(saved_game::saveGameFiles(f.dataDir(), runTable()));
    const std::string shots = VERDANELL_SCREENSHOTS;
    std::filesystem::create_directories(shots);
    const std::string pointing = shots + "/cursor_" + theme + ".png",
                      carried = shots + "/carried_" + theme + ".png";
    // A saved deal opens paused, so escape comes first to get back to the table. The left key then
    // only brings up the cursor on column 0, at the jack, and two ups reach the king. After m, two
    // rights carry the run from column 0 to column 2.
    auto script =
        f.script("look.txt", "key escape\nframes 20\nkey left\nkey up\nkey up\nframes 2\nscreenshot " +
                                 pointing + "\ndump " + f.path("pointing.json") +
                                 "\nkey m\nkey right\nkey right\nframes 2\nscreenshot " + carried +
                                 "\ndump " + f.path("carried.json") + "\n");
    auto run = f.run({"--size", "720x1280", "--fixed-step", kPlayStep, "--script", script});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto at = f.readJson("pointing.json"), held = f.readJson("carried.json");
    ASSERT_TRUE(at && held);
    const auto& cursor = (*at)["cursor"];
    EXPECT_TRUE(cursor["shown"].GetBool());
    EXPECT_STREQ(cursor["pile"].GetString(), "column");
    EXPECT_EQ(cursor["index"].GetInt(), 0);
    // The two hidden cards are places 0 and 1, so king, queen and jack are 2, 3 and 4.
    EXPECT_EQ(cursor["place"].GetInt(), 2) << "two steps up from the jack is the king";
    EXPECT_TRUE((*held)["cursor"]["carrying"].GetBool());
    EXPECT_EQ((*held)["cursor"]["index"].GetInt(), 2);
    // The run hangs over column 2, the king first.
    const double column2 = (*held)["layout"]["columns"][2]["x"].GetDouble();
    // The dump's cards are looked up by card id, here 51, 37 and 23. All three must share the
    // column's x, or part of the run stayed behind.
    for (int card : {id(kSpades, 13), id(kHearts, 12), id(kClubs, 11)})
        EXPECT_DOUBLE_EQ((*held)["cards"][card]["x"].GetDouble(), column2);
    // Two hidden cards and the three of the run: until the drop, the carried cards still belong to
    // column 0.
    EXPECT_EQ((*held)["columns"][0].Size(), 5u) << "carrying is not dropping";
    EXPECT_GT(pixelsOf(pointing, kPointingColour), 500);
    // Finding none here also shows that the theme's own art on this table lacks the colour, so the
    // count in the second picture comes from the frame.
    EXPECT_EQ(pixelsOf(pointing, kCarryingColour), 0);
    EXPECT_GT(pixelsOf(carried, kCarryingColour), 500);
}

// Every suit in a column of its own from king down to ace, all open.
SavedGame openTable() {
    SavedGame game;
    // The kings lie at the base and the aces on top, so each suit can go up without any card in
    // the way. With no card face down and the stock and waste empty, the table meets the
    // conditions for the offer to finish.
    for (int suit = 0; suit < 4; ++suit)
        for (int number = 13; number >= 1; --number) game.columns[suit].push_back({id(suit, number), true});
    game.hasPlayTimeFile = true;
    for (int i = 0; i < 52; ++i) game.dealRecord[i] = i;
    return game;
}

// The offer to finish, declined by the back key, is taken up again by A.
TEST(KeyboardTest, ADeclinedAutoCompleteIsFinishedByItsKey) {
    GameFixture f;
    writeSettings(f, "");
    ASSERT_TRUE(saved_game::saveGameFiles(f.dataDir(), openTable()));
    // The saved deal opens paused and p resumes it. Right brings up the cursor on column 0, where
    // an ace lies on top, and enter plays from there; the offer is expected after that move.
    auto script = f.script("keys.txt", "key p\nframes 20\nkey right\nkey enter\nsettle\nframes 3\ndump " +
                                           f.path("offer.json") + "\nkey escape\nframes 3\ndump " +
                                           f.path("declined.json") + "\nkey a\nframes 200\n");
    auto run =
        f.run({"--fixed-step", kPlayStep, "--script", script, "--dump-state", f.path("finished.json")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto offer = f.readJson("offer.json"), declined = f.readJson("declined.json"),
         finished = f.readJson("finished.json");
    ASSERT_TRUE(offer && declined && finished);
    EXPECT_EQ((*offer)["popup"]["type"].GetInt(), 2);
    EXPECT_STREQ((*offer)["cursor"]["button"].GetString(), "yesPushed")
        << "a question that ends no deal starts on yes";
    // Declining leaves a trace in autoWinMode, and the a key must still be able to finish from
    // there.
    EXPECT_EQ((*declined)["autoWinMode"].GetInt(), 1);
    // The 200 frames after the key must be enough to bring the cards up, yet end before the game
    // goes on from state 4 to a later state.
    EXPECT_EQ((*finished)["state"].GetInt(), 4) << "the last card did not go up";
}

// One table shape and hand, with the keys to press on it.
struct Walk {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Passed on to writeSettings as further JSON members: empty, or starting with a comma.
    const char* settings;
    const char* size;
    // Keys, each with the pile and index the cursor is on after it.
    std::vector<std::tuple<const char*, const char*, int>> steps;
};

class CursorWalkTest : public ::testing::TestWithParam<Walk> {};

// The arrows reach every pile by where it stands, for either hand; a run
// carried with M moves on from the pile it came from.
TEST_P(CursorWalkTest, TheArrowsGoToTheNeighbouringPile) {
    const Walk& walk = GetParam();
    GameFixture f;
    writeSettings(f, walk.settings);
    std::string script;
    // Each key gets its own dump, named by its index: key 3 writes 3.json. A wrong step then shows
    // up at the key that caused it and not only at the end of the walk.
    for (std::size_t i = 0; i < walk.steps.size(); ++i)
        script += std::string("key ") + std::get<0>(walk.steps[i]) + "\nsettle\ndump " +
                  f.path(std::to_string(i) + ".json") + "\n";
    auto run = f.run({"--size", walk.size, "--fixed-step", kPlayStep, "--start-time", "1767268800",
                      "--new-deal", "--script", f.script("walk.txt", script)});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (std::size_t i = 0; i < walk.steps.size(); ++i) {
        auto dump = f.readJson(std::to_string(i) + ".json");
        ASSERT_TRUE(dump) << i;
        const auto& cursor = (*dump)["cursor"];
        EXPECT_STREQ(cursor["pile"].GetString(), std::get<1>(walk.steps[i])) << "after key " << i;
        EXPECT_EQ(cursor["index"].GetInt(), std::get<2>(walk.steps[i])) << "after key " << i;
    }
}

// In portrait the foundations, the waste and the stock stand in that order above the columns.
// HAND_TYPE true turns this into stock, waste, foundations, so down from foundation 1 lands on
// column 4. In landscape the foundations are left of column 0 and the waste right of column 6, but
// for the left hand the waste is left of column 0. The first arrow of each walk only shows the
// cursor, which is why it gives column 0 whichever way it points.
INSTANTIATE_TEST_SUITE_P(Tables, CursorWalkTest,
                         ::testing::Values(Walk{"portrait",
                                                "",
                                                "720x1280",
                                                {{"right", "column", 0},
                                                 {"up", "foundation", 0},
                                                 {"right", "foundation", 1},
                                                 {"right", "foundation", 2},
                                                 {"right", "foundation", 3},
                                                 {"right", "waste", 0},
                                                 {"right", "stock", 0},
                                                 {"down", "column", 6},
                                                 {"left", "column", 5},
                                                 {"up", "waste", 0},
                                                 {"left", "foundation", 3}}},
                                           Walk{"lefty",
                                                ", \"HAND_TYPE\": true",
                                                "720x1280",
                                                {{"right", "column", 0},
                                                 {"up", "stock", 0},
                                                 {"right", "waste", 0},
                                                 {"right", "foundation", 0},
                                                 {"right", "foundation", 1},
                                                 {"down", "column", 4},
                                                 {"left", "column", 3}}},
                                           Walk{"landscape",
                                                "",
                                                "1280x720",
                                                {{"left", "column", 0},
                                                 {"left", "foundation", 0},
                                                 {"down", "foundation", 1},
                                                 {"down", "foundation", 2},
                                                 {"up", "foundation", 1},
                                                 {"up", "foundation", 0},
                                                 {"right", "column", 0},
                                                 {"right", "column", 1}}},
                                           Walk{"landscapeCarryingTheWaste",
                                                "",
                                                "1280x720",
                                                {{"space", "column", 0},
                                                 {"right", "column", 0},
                                                 {"right", "column", 1},
                                                 {"right", "column", 2},
                                                 {"right", "column", 3},
                                                 {"right", "column", 4},
                                                 {"right", "column", 5},
                                                 {"right", "column", 6},
                                                 {"right", "waste", 0},
                                                 {"m", "waste", 0},
                                                 {"left", "column", 6},
                                                 {"left", "column", 5}}},
                                           Walk{"leftyLandscapeCarryingTheWaste",
                                                ", \"HAND_TYPE\": true",
                                                "1280x720",
                                                {{"space", "column", 0},
                                                 {"right", "column", 0},
                                                 {"left", "waste", 0},
                                                 {"m", "waste", 0},
                                                 {"right", "column", 0},
                                                 {"right", "column", 1}}},
                                           Walk{"leftyCarryingTheWaste",
                                                ", \"HAND_TYPE\": true",
                                                "720x1280",
                                                {{"space", "column", 0},
                                                 {"right", "column", 0},
                                                 {"up", "stock", 0},
                                                 {"right", "waste", 0},
                                                 {"m", "waste", 0},
                                                 {"right", "foundation", 0}}}),
                         [](const auto& walk) { return std::string(walk.param.name); });

// The same run and the same pixel limits must hold for both themes, so the cursor has to stand out
// against either one's art.
INSTANTIATE_TEST_SUITE_P(TwoThemes, CursorLookTest, ::testing::Values("classic", "halloween"));

// Both redo keys play again what Ctrl+Z took back, Ctrl+Z alone never redoes,
// and a draw of the player's own ends what is left to redo.
TEST(KeyboardTest, CtrlShiftZAndCtrlYRedoWhatCtrlZTookBack) {
    GameFixture f;
    writeSettings(f, "");
    auto dump = [&](const std::string& name) { return "dump " + f.path(name + ".json") + "\n"; };
    // The last part undoes once more to have something to redo, then draws, so that the final
    // ctrl+y meets a list that the draw should have emptied.
    auto script =
        f.script("redo.txt",
                 "frames 2\nkey space\nsettle\nkey space\nsettle\n" + dump("drawn") +
                     "key ctrl+z\nsettle\nkey ctrl+z\nsettle\n" + dump("undone") +
                     "key ctrl+shift+z\nsettle\n" + dump("redone") + "key ctrl+y\nsettle\n" + dump("again") +
                     "key ctrl+z\nsettle\nkey space\nsettle\nkey ctrl+y\nsettle\n" + dump("after"));
    auto run =
        f.run({"--fixed-step", kPlayStep, "--start-time", "1767268800", "--new-deal", "--script", script});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto drawn = readDump(f, "drawn"), undone = readDump(f, "undone"), redone = readDump(f, "redone");
    auto again = readDump(f, "again"), after = readDump(f, "after");
    EXPECT_EQ(undone["waste"].Size(), 0u);
    // Each undo adds one step to redo and each redo takes one off: 2 here, then 1, then 0.
    EXPECT_EQ(undone["redoDepth"].GetInt(), 2);
    EXPECT_EQ(redone["waste"].Size(), 1u);
    EXPECT_EQ(redone["redoDepth"].GetInt(), 1);
    // Equal to the dump before the undos, card by card, so the redone draws brought back the same
    // cards in the same order.
    EXPECT_EQ(again["waste"], drawn["waste"]);
    EXPECT_EQ(again["stock"], drawn["stock"]);
    EXPECT_EQ(again["redoDepth"].GetInt(), 0);
    EXPECT_EQ(again["header"]["moves"].GetInt(), 6);  // two draws, two undos, two redos
    EXPECT_EQ(after["redoDepth"].GetInt(), 0);
    // Six moves so far, one more undo and one new draw make 8; a ctrl+y that still redid something
    // would make it 9.
    EXPECT_EQ(after["header"]["moves"].GetInt(), 8) << "nothing was left to redo after the new draw";
}

}  // namespace

namespace {

// D hands the deal to the solver's demo, any key takes it back; the title
// ends with the verdict once the solver has one.
TEST(KeyboardTest, DStartsTheDemoAndAnyKeyStopsIt) {
    GameFixture f;
    writeSettings(f, "");
    auto dump = [&](const std::string& name) { return "dump " + f.path(name + ".json") + "\n"; };
    // The demo gets 30 frames to make a move. The dumps before and after the last 120 frames then
    // show whether it really stopped.
    auto script =
        f.script("demo.txt", "verdict\n" + dump("known") + "key d\nframes 30\n" + dump("demo") +
                                 "key x\nsettle\n" + dump("stopped") + "frames 120\n" + dump("later"));
    // The deal is chosen by number, so the title with its number and verdict can be compared as a
    // whole.
    auto run = f.run({"--fixed-step", kPlayStep, "--deal", "3", "--script", script});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto known = readDump(f, "known"), demo = readDump(f, "demo"), stopped = readDump(f, "stopped");
    auto later = readDump(f, "later");
    EXPECT_EQ(std::string(known["windowTitle"].GetString()), "Verdanell \u2014 deal 3 \u2014 winnable");
    EXPECT_STREQ(known["solver"]["verdict"].GetString(), "winnable");
    EXPECT_TRUE(demo["solver"]["demo"].GetBool());
    EXPECT_GE(demo["header"]["moves"].GetInt(), 1);
    EXPECT_FALSE(stopped["solver"]["demo"].GetBool());
    // Stopping clears demo but not demoPlayed, so the deal still remembers that the solver played
    // in it.
    EXPECT_TRUE(stopped["solver"]["demoPlayed"].GetBool());
    // An equal count over 120 frames rules out a demo that went on playing.
    EXPECT_EQ(later["header"]["moves"].GetInt(), stopped["header"]["moves"].GetInt())
        << "the key only stopped it";
}

}  // namespace
