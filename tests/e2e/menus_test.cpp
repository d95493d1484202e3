// A new player's way through the menus, on the real binary: the first start
// and its notice, the style menu, the home screen's choices, a game, the
// pause and help windows, and the next starts of the same data folder.
#include "game_run.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Plays through the menus with scripts and checks the dumps those scripts write on the way. A test
// joins script lines into one string, with dump(name) marking the moments to record, runs the game
// once, and then loads each record with read(name), so the names must agree and reading comes
// after the run. The helpers item and window look things up in a loaded dump. Points are pixels of
// a 720 x 1280 window, the size that portrait passes along with this start time.
constexpr const char* kStart = "1767268800";
// A point inside the help window's scroll view in a 720 x 1280 window, in
// every one of its views.
constexpr const char* kInView = "360 600";

// The window size is fixed here because the scripts hold plain pixel points, such as kInView,
// which would land elsewhere in another window.
std::vector<std::string> portrait(const std::string& script) {
    return {"--size", "720x1280", "--fixed-step", "16", "--start-time", kStart, "--script", script};
}

// Both callback and caption must match, since several items share a callback, as "Draw 1" and
// "Draw 3" do. The result points into the given dump and is valid only while that document lives;
// it is null when nothing matches.
const rapidjson::Value* item(const rapidjson::Value& part, const char* callback, const char* caption) {
    for (const auto& it : part["items"].GetArray())
        if (std::string(it["callback"].GetString()) == callback &&
            std::string(it["caption"].GetString()) == caption)
            return &it;
    return nullptr;
}

// The class is null in the dump while no window is open, as during play, and that becomes "none".
std::string window(const rapidjson::Value& dump) {
    const auto& w = dump["window"]["class"];
    return w.IsNull() ? "none" : w.GetString();
}

// Each test gets its own fixture, and with it a data folder that no game has used yet.
class NewPlayerTest : public ::testing::Test {
protected:
    // Only builds the script line; the file appears when the game reaches that line.
    std::string dump(const std::string& name) { return "dump " + f.path(name + ".json") + "\n"; }
    // A missing dump is recorded as a failure under its name. ASSERT_TRUE cannot be used here
    // because it returns without a value, so the function goes on and hands back an empty
    // document.
    rapidjson::Document read(const std::string& name) {
        auto doc = f.readJson(name + ".json");
        EXPECT_TRUE(doc) << name;
        return doc ? std::move(*doc) : rapidjson::Document();
    }
    // Where the stock stands for a Draw 3 deal in the fantasy theme, as a tap
    // point in window pixels.
    std::string stockPoint() {
        // A folder of its own, because a run in the fixture's data folder would spoil the first
        // start that the test is about.
        const std::string other = f.path("layout-data");
        std::filesystem::create_directories(other);
        // The same choices that the player's script makes later, so that the stock lies in the
        // same place in both runs.
        std::ofstream(other + "/settings.json") << R"({"StylePopup": true, "CARD_THEME": "fantasy",
            "BG_THEME": "fantasy", "DRAW_TYPE": 3, "DEAL_TYPE": true})";
        Launch elsewhere;
        elsewhere.ownDataDir = false;
        auto run = f.run({"--data-dir", other, "--size", "720x1280", "--fixed-step", "16", "--new-deal",
                          "--frames", "2", "--dump-state", f.path("layout.json")},
                         elsewhere);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        auto layout = read("layout");
        const auto& stock = layout["layout"]["stock"];
        // The dump measures y from the bottom edge and a tap from the top, so y is flipped: a
        // stock at y 1000 is tapped at 280.
        return std::to_string(stock["x"].GetDouble()) + " " + std::to_string(1280 - stock["y"].GetDouble());
    }
    GameFixture f;
};

TEST_F(NewPlayerTest, FromTheFirstStartThroughAGameAndTheHelpAndBack) {
    // Found by a separate run beforehand, since the script needs the point as text before the game
    // starts.
    const std::string stock = stockPoint();
    // The number after a callback chooses among the items that share it: drawPushed 2 ends as Draw
    // 3, and diffPushed 2 as a winnable deal.
    std::string script = "frames 5\n" + dump("first") + "tapitem noPushed\nframes 5\n" + dump("style") +
                         "tapitem stylePushed 3\nframes 5\n" + dump("picked") +
                         "tapitem backPushed\nframes 5\n" + dump("home") +
                         "tapitem drawPushed 2\nframes 2\ntapitem diffPushed 2\nframes 2\n" + dump("chosen") +
                         "tapitem startPushed\nsettle\n" + dump("dealt");
    // Each draw settles before the next tap, so that three taps are three full draws.
    for (int i = 0; i < 3; ++i) script += "tap " + stock + "\nsettle\n";
    // The footer slid away during play: a tap on the empty table brings it back.
    script += dump("played") + "tap 620 1000\nframes 20\ntapitem pausePushed\nframes 5\n" + dump("paused") +
              "tapitem helpPushed\nframes 45\n" + dump("rules") +
              // A drag that stops before it lets go, so the text does not glide on.
              "down " + std::string(kInView) +
              "\nmove 360 500\nmove 360 400\nframes 10\nup 360 400\nframes 2\n" + dump("dragged") +
              "tapitem switchMode 2\nframes 45\nwheel " + kInView + " -5000\nframes 2\n" + dump("terms") +
              "tapitem backPushed\nframes 45\n" + dump("rulesAgain") +
              "tapitem switchMode 1\nframes 1290\nwheel " + kInView + " -5000\nframes 2\n" + dump("notices") +
              "tapitem backPushed\nframes 25\ntapitem backPushed\nframes 5\n" + dump("back");
    auto run = f.run(portrait(f.script("player.txt", script)));
    ASSERT_EQ(run.exitCode, 0) << run.output;

    auto first = read("first");
    EXPECT_EQ(first["state"].GetInt(), 0);
    EXPECT_EQ(window(first), "HomeMenu");
    ASSERT_TRUE(first["popup"]["shown"].GetBool());
    EXPECT_EQ(first["popup"]["type"].GetInt(), 17);
    // Already set while the notice is still on the screen, before the player has answered it.
    EXPECT_TRUE(first["settings"]["StylePopup"].GetBool());
    EXPECT_STREQ(first["footer"]["mode"].GetString(), "home");
    // The first letter chooses the callback: the two captions with a D belong to drawPushed,
    // Random and Winnable to diffPushed.
    for (const char* caption : {"Draw 1", "Draw 3", "Random", "Winnable"})
        EXPECT_NE(item(first["window"], caption[0] == 'D' ? "drawPushed" : "diffPushed", caption), nullptr);

    auto style = read("style");
    EXPECT_EQ(style["state"].GetInt(), 8);
    EXPECT_EQ(window(style), "StyleMenu");
    EXPECT_FALSE(style["popup"]["shown"].GetBool());
    EXPECT_STREQ(style["header"]["title"].GetString(), "STYLE");

    auto picked = read("picked");
    // One tap on a style changes the cards and the background together.
    EXPECT_STREQ(picked["settings"]["CARD_THEME"].GetString(), "fantasy");
    EXPECT_STREQ(picked["settings"]["BG_THEME"].GetString(), "fantasy");
    EXPECT_EQ(window(picked), "StyleMenu");

    auto home = read("home");
    EXPECT_EQ(home["state"].GetInt(), 0);
    EXPECT_EQ(window(home), "HomeMenu");

    // The values before the player touches them; without this check, the ones in "chosen" could
    // have been the defaults.
    EXPECT_EQ(home["window"]["home"]["draw"].GetInt(), 1);
    EXPECT_STREQ(home["window"]["home"]["deal"].GetString(), "random");
    auto chosen = read("chosen");
    EXPECT_EQ(chosen["window"]["home"]["draw"].GetInt(), 3);
    EXPECT_STREQ(chosen["window"]["home"]["deal"].GetString(), "winnable");
    EXPECT_EQ(chosen["settings"]["DRAW_TYPE"].GetInt(), 3);
    EXPECT_TRUE(chosen["settings"]["DEAL_TYPE"].GetBool());

    auto dealt = read("dealt"), played = read("played");
    EXPECT_EQ(dealt["state"].GetInt(), 1);
    EXPECT_EQ(window(dealt), "none");
    // 52 cards less the 28 dealt to the seven columns. Three draws then take 9 of the 24 and leave
    // 15.
    EXPECT_EQ(dealt["stock"].Size(), 24u);
    EXPECT_EQ(played["waste"].Size(), 9u);  // three draws of three
    EXPECT_EQ(played["stock"].Size(), 15u);

    auto paused = read("paused");
    EXPECT_EQ(paused["state"].GetInt(), 2);
    EXPECT_EQ(window(paused), "PauseScreen");

    auto rules = read("rules"), dragged = read("dragged"), terms = read("terms"), again = read("rulesAgain"),
         notices = read("notices");
    EXPECT_EQ(rules["state"].GetInt(), 7);
    EXPECT_EQ(window(rules), "HelpMenu");
    // The text is built over several frames, and the scroll limits are compared below, so each
    // view must be complete when it is dumped. That is why the script waits after each switch,
    // 1290 frames for the notices.
    for (const auto* d : {&rules, &terms, &again, &notices})
        EXPECT_FALSE((*d)["window"]["help"]["building"].GetBool());
    // The modes in the dump are 1 for the rules, 2 for the notices and 3 for the terms. They are
    // not the numbers after switchMode, which count the buttons: button 2 opens mode 3.
    EXPECT_EQ(rules["window"]["help"]["mode"].GetInt(), 1);
    EXPECT_EQ(rules["window"]["help"]["scrollOffset"], rules["window"]["help"]["scrollTop"]);
    EXPECT_NE(item(rules["window"], "launchSupport", "Support"), nullptr);
    // A drag of 200 pixels moves the text up by as much.
    EXPECT_NEAR(dragged["window"]["help"]["scrollOffset"].GetDouble(),
                rules["window"]["help"]["scrollOffset"].GetDouble() + 200, 1);
    EXPECT_EQ(terms["window"]["help"]["mode"].GetInt(), 3);
    EXPECT_EQ(notices["window"]["help"]["mode"].GetInt(), 2);
    // The wheel took both long views to their last line.
    for (const auto* d : {&terms, &notices})
        EXPECT_EQ((*d)["window"]["help"]["scrollOffset"], (*d)["window"]["help"]["scrollEnd"]);
    EXPECT_GT(notices["window"]["help"]["lines"].GetInt(), terms["window"]["help"]["lines"].GetInt());
    // Back from a view is the rules again; back from the rules is the pause.
    EXPECT_EQ(again["window"]["help"]["mode"].GetInt(), 1);
    auto back = read("back");
    EXPECT_EQ(back["state"].GetInt(), 2);
    EXPECT_EQ(window(back), "PauseScreen");

    // The next start keeps the choices and opens the saved deal paused.
    auto next = f.run(portrait(f.script(
        "next.txt", "frames 5\n" + dump("restored") + "tapitem homePushed\nframes 5\n" + dump("homeAgain"))));
    ASSERT_EQ(next.exitCode, 0) << next.output;
    auto restored = read("restored");
    EXPECT_EQ(restored["state"].GetInt(), 2);
    EXPECT_TRUE(restored["paused"].GetBool());
    EXPECT_FALSE(restored["popup"]["shown"].GetBool());
    // Compared with the dump from before the pause, so the detour through the pause and help
    // windows must not have changed the deal either.
    EXPECT_EQ(restored["dealRecord"], played["dealRecord"]);
    EXPECT_EQ(restored["waste"], played["waste"]);
    EXPECT_EQ(restored["settings"]["DRAW_TYPE"].GetInt(), 3);
    EXPECT_TRUE(restored["settings"]["DEAL_TYPE"].GetBool());
    EXPECT_STREQ(restored["settings"]["CARD_THEME"].GetString(), "fantasy");
    // Home leaves the deal behind: the start after it opens on the home screen.
    auto homeAgain = read("homeAgain");
    EXPECT_EQ(homeAgain["state"].GetInt(), 0);
    EXPECT_EQ(window(homeAgain), "HomeMenu");
    EXPECT_EQ(homeAgain["window"]["home"]["draw"].GetInt(), 3);
    EXPECT_STREQ(homeAgain["window"]["home"]["deal"].GetString(), "winnable");
    // Going home removes the saved deal, and so the last start below has nothing to resume.
    EXPECT_FALSE(std::filesystem::exists(f.dataDir() + "/currentGame"));
    // Run without a script, to see what a plain start shows when the settings are kept but no deal
    // is saved.
    auto last = f.run(
        {"--size", "720x1280", "--fixed-step", "16", "--frames", "3", "--dump-state", f.path("last.json")});
    ASSERT_EQ(last.exitCode, 0) << last.output;
    auto lastDump = read("last");
    EXPECT_EQ(lastDump["state"].GetInt(), 0);
    EXPECT_FALSE(lastDump["popup"]["shown"].GetBool());
}

// The help read by keyboard alone: every reading key moves the text, and
// End reaches its last lines.
TEST_F(NewPlayerTest, TheReadingKeysScrollTheHelp) {
    std::filesystem::create_directories(f.dataDir());
    // The popup key keeps the notice of the first start from covering the home screen.
    std::ofstream(f.dataDir() + "/settings.json") << R"({"StylePopup": true})";
    auto offsetAfter = [&](const std::string& name) { return "frames 2\n" + dump(name); };
    // Each key is followed by its own dump, and each starts from where the one before left the
    // text, so the order of the keys is part of the checks below.
    const std::string script =
        "frames 5\ntapitem startPushed\nsettle\nkey escape\nframes 20\n"
        "tapitem helpPushed\nframes 45\n" +
        dump("top") + "key down\n" + offsetAfter("line") + "key pagedown\n" + offsetAfter("page") +
        "key space\n" + offsetAfter("space") + "key pageup\n" + offsetAfter("pageBack") +
        "key shift+space\n" + offsetAfter("spaceBack") + "key end\n" + offsetAfter("end") + "key up\n" +
        offsetAfter("lineBack") + "key home\n" + offsetAfter("home");
    auto run = f.run(portrait(f.script("read.txt", script)));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Loads the named dump again at each call, which is fine for files this small and keeps the
    // checks readable.
    auto offset = [&](const char* name) { return read(name)["window"]["help"]["scrollOffset"].GetDouble(); };
    auto top = read("top");
    ASSERT_EQ(window(top), "HelpMenu");
    ASSERT_FALSE(top["window"]["help"]["building"].GetBool());
    const double first = top["window"]["help"]["scrollTop"].GetDouble();
    const double last = top["window"]["help"]["scrollEnd"].GetDouble();
    // Two pages down must fit before the end. If the second one were cut short at the last line,
    // its step would be smaller than the first and the comparison of space with page down would
    // fail.
    ASSERT_LT(first + 1000, last) << "the rules are longer than two pages";
    EXPECT_DOUBLE_EQ(offset("top"), first);
    EXPECT_GT(offset("line"), first);
    EXPECT_GT(offset("page"), offset("line") + 200) << "a page is more than a few lines";
    // Compares steps, not positions: if page down goes from 40 to 940, space has to go on to about
    // 1840.
    EXPECT_NEAR(offset("space") - offset("page"), offset("page") - offset("line"), 1)
        << "space reads on a page";
    // The two keys back undo the two pages in reverse order: page up returns to where page down
    // had led, and shift+space to where the first line step had led.
    EXPECT_NEAR(offset("pageBack"), offset("page"), 1);
    EXPECT_NEAR(offset("spaceBack"), offset("line"), 1);
    EXPECT_DOUBLE_EQ(offset("end"), last);
    // Up is pressed at the very end, so a smaller offset shows that the text can leave its last
    // line again.
    EXPECT_LT(offset("lineBack"), last);
    EXPECT_DOUBLE_EQ(offset("home"), first);
}

}  // namespace
