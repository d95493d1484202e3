// A window resized during play is laid out as a window that started at the
// new size: backdrop, cards and piles.
#include "game_run.h"
#include "solved_play.h"

#include <gtest/gtest.h>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The window's size before and after the change. The name becomes part of the test's name, so it
// must be unique and made of letters, digits or underscores.
struct Resize {
    const char* name;
    int fromW, fromH, toW, toH;
};

class ResizeTest : public ::testing::TestWithParam<Resize> {};

// Plays the same two draws twice, once in a window that is then resized and once in a window that
// had the final size from the start, and compares the two dumps. The backdrop is checked against
// the window itself.
TEST_P(ResizeTest, TheNewSizeIsLaidOutAsAStartAtIt) {
    const Resize& r = GetParam();
    GameFixture f;
    writeSettings(f, "");
    auto size = [](int w, int h) { return std::to_string(w) + "x" + std::to_string(h); };
    // Two draws first, so the waste and the moved cards are laid out too.
    const std::string play = "key space\nsettle\nkey space\nsettle\n";
    // Both runs share the start time, the step and the script up to the resize, so the same cards
    // lie in the same piles and only the way to the final size differs.
    auto resized = f.run(
        {"--size", size(r.fromW, r.fromH), "--fixed-step", kPlayStep, "--start-time", "1767268800",
         "--new-deal", "--script",
         f.script("resized.txt", play + "resize " + std::to_string(r.toW) + " " + std::to_string(r.toH) +
                                     "\nsettle\ndump " + f.path("resized.json") + "\n")});
    ASSERT_EQ(resized.exitCode, 0) << resized.output;
    // A second fixture with its own data directory keeps anything the first run saved out of the
    // second.
    GameFixture g;
    writeSettings(g, "");
    auto started = g.run({"--size", size(r.toW, r.toH), "--fixed-step", kPlayStep, "--start-time",
                          "1767268800", "--new-deal", "--script",
                          g.script("started.txt", play + "dump " + g.path("started.json") + "\n")});
    ASSERT_EQ(started.exitCode, 0) << started.output;
    auto a = f.readJson("resized.json"), b = g.readJson("started.json");
    ASSERT_TRUE(a && b);
    // The layout has to be equal as a whole, value for value; the cards below may be off by 0.01.
    EXPECT_EQ((*a)["layout"], (*b)["layout"]);
    // The loop indexes both lists by the first one's size, so a difference has to stop the test
    // here.
    ASSERT_EQ((*a)["cards"].Size(), (*b)["cards"].Size());
    for (unsigned i = 0; i < (*a)["cards"].Size(); ++i) {
        for (const char* axis : {"x", "y"})
            EXPECT_NEAR((*a)["cards"][i][axis].GetDouble(), (*b)["cards"][i][axis].GetDouble(), 0.01)
                << "card " << i << " " << axis;
    }
    // No band of the window is left without the backdrop (window pixels, origin top left).
    const auto& backdrop = (*a)["screen"]["backdrop"];
    EXPECT_LE(backdrop["x"].GetDouble(), 0.5);
    EXPECT_LE(backdrop["y"].GetDouble(), 0.5);
    // The right edge is x + w. For a window 1600 wide it has to reach at least 1599.5, half a
    // pixel being left for rounding.
    EXPECT_GE(backdrop["x"].GetDouble() + backdrop["w"].GetDouble(), r.toW - 0.5);
    EXPECT_GE(backdrop["y"].GetDouble() + backdrop["h"].GetDouble(), r.toH - 0.5);
}

// Covers growing, shrinking, a change of proportions and a turn from landscape to portrait.
INSTANTIATE_TEST_SUITE_P(Windows, ResizeTest,
                         ::testing::Values(Resize{"enlarged", 1000, 600, 1600, 1000},
                                           Resize{"fullscreen", 1280, 720, 1600, 1200},
                                           Resize{"shrunk", 1600, 1000, 800, 500},
                                           Resize{"turned", 1280, 720, 720, 1280},
                                           Resize{"wide", 1280, 720, 2400, 600}),
                         [](const auto& c) { return std::string(c.param.name); });

// A rectangle whose y axis points up, so bottom is the smaller value. The layout and the cards use
// this direction, unlike the backdrop above.
struct Box {
    double left, right, bottom, top;
    bool inside(double w, double h) const {
        return left >= -0.5 && bottom >= -0.5 && right <= w + 0.5 && top <= h + 0.5;
    }
    // Boxes that touch or share no more than half a unit do not count as overlapping. With [0,
    // 100] and [99.6, 200] across, 99.6 < 100 - 0.5 is false, so they pass. Both axes have to
    // overlap, and the order of the two boxes makes no difference.
    bool overlaps(const Box& o) const {
        return left < o.right - 0.5 && o.left < right - 0.5 && bottom < o.top - 0.5 && o.bottom < top - 0.5;
    }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "[" << b.left << ", " << b.right << "] x [" << b.bottom << ", " << b.top << "]";
}

// The size under test and the hand setting. Entries that leave out the last value start at that
// size directly.
struct Fit {
    int w, h;
    bool lefty;
    bool resized = false;  // started at 1280 x 720, then made this size
};

class TableFitTest : public ::testing::TestWithParam<Fit> {};

// Every pile and every text of the header lie wholly in the window, and no
// pile covers a text of the header, in any window from 360 x 360 up, started
// at that size or resized to it.
TEST_P(TableFitTest, EveryPileAndTheHeaderFitTheWindow) {
    const Fit& fit = GetParam();
    GameFixture f;
    writeSettings(f, fit.lefty ? ", \"HAND_TYPE\": true" : "");
    // Run three times below, to get several cards onto the waste.
    const std::string draw = "key space\nsettle\n";
    // The resize comes after the draws, so cards already on the table have to be moved to fit the
    // new size.
    const std::string resize =
        fit.resized ? "resize " + std::to_string(fit.w) + " " + std::to_string(fit.h) + "\nsettle\n" : "";
    const std::string start = fit.resized ? "1280x720" : std::to_string(fit.w) + "x" + std::to_string(fit.h);
    auto run = f.run(
        {"--size", start, "--fixed-step", kPlayStep, "--start-time", "1767268800", "--new-deal", "--script",
         f.script("fit.txt", draw + draw + draw + resize + "dump " + f.path("fit.json") + "\n")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto dump = f.readJson("fit.json");
    ASSERT_TRUE(dump);
    const auto& d = *dump;
    const double cw = d["layout"]["cardWidth"].GetDouble(), ch = d["layout"]["cardHeight"].GetDouble();
    // Positions are card centres. With a card 100 wide, x = 400 gives edges at 350 and 450. Only x
    // and y are read, so it serves the layout's piles and the dumped cards alike.
    auto around = [&](const rapidjson::Value& p) {
        const double x = p["x"].GetDouble(), y = p["y"].GetDouble();
        return Box{x - cw / 2, x + cw / 2, y - ch / 2, y + ch / 2};
    };
    std::vector<std::pair<std::string, Box>> piles = {{"stock", around(d["layout"]["stock"])}};
    for (unsigned i = 0; i < 4; ++i)
        piles.emplace_back("foundation " + std::to_string(i), around(d["layout"]["foundations"][i]));
    for (unsigned i = 0; i < 7; ++i)
        piles.emplace_back("column " + std::to_string(i), around(d["layout"]["columns"][i]));
    // The waste lists card ids, which are also the indexes into the list of cards.
    for (const auto& id : d["waste"].GetArray())
        piles.emplace_back("waste card", around(d["cards"][id.GetInt()]));
    // The last card of a column is the one furthest from its start. Empty columns are left out, as
    // Size() - 1 would wrap around for them.
    for (const auto& column : d["columns"].GetArray())
        if (!column.Empty())
            piles.emplace_back("a column's top card",
                               around(d["cards"][column[column.Size() - 1]["id"].GetInt()]));
    // With fewer cards on the waste the test would say little about the room it takes.
    ASSERT_GT(d["waste"].Size(), 2u);

    std::vector<std::pair<std::string, Box>> texts;
    for (const auto& l : d["header"]["labels"].GetArray())
        texts.emplace_back(l["text"].GetString(), Box{l["left"].GetDouble(), l["right"].GetDouble(),
                                                      l["bottom"].GetDouble(), l["top"].GetDouble()});
    // An exact count, so that a label missing from the dump cannot make the checks below pass
    // unnoticed.
    ASSERT_EQ(texts.size(), 6u);
    // Piles are checked against the window and the header only. They may cover each other, as the
    // entries for a pile and for its cards do.
    for (const auto& [name, box] : piles) {
        EXPECT_TRUE(box.inside(fit.w, fit.h)) << name << " " << box;
        for (const auto& [text, label] : texts)
            EXPECT_FALSE(box.overlaps(label)) << name << " covers " << text;
    }
    // Starting j after i visits each pair once, 15 pairs for six labels, and never compares a
    // label with itself.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_TRUE(texts[i].second.inside(fit.w, fit.h)) << texts[i].first << " " << texts[i].second;
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(texts[i].second.overlaps(texts[j].second))
                << texts[i].first << " and " << texts[j].first;
    }
}

// The list includes the smallest window, 360 x 360, very flat and very tall ones, and some sizes
// again with the other hand or reached by resizing.
INSTANTIATE_TEST_SUITE_P(Windows, TableFitTest,
                         ::testing::Values(Fit{360, 360, false}, Fit{400, 360, false}, Fit{360, 800, false},
                                           Fit{1024, 576, false}, Fit{1000, 500, false},
                                           Fit{1280, 560, false}, Fit{1200, 420, false}, Fit{1200, 420, true},
                                           Fit{1600, 360, false}, Fit{1600, 360, true}, Fit{2400, 600, false},
                                           Fit{720, 1280, true}, Fit{1920, 1080, false},
                                           Fit{1024, 576, false, true}, Fit{1000, 500, false, true},
                                           Fit{1200, 420, false, true}, Fit{360, 360, true, true}),
                         [](const auto& c) {
                             // The suffixes keep repeated sizes apart: 1200x420, 1200x420Lefty and
                             // 1200x420Resized.
                             return std::to_string(c.param.w) + "x" + std::to_string(c.param.h) +
                                    (c.param.lefty ? "Lefty" : "") + (c.param.resized ? "Resized" : "");
                         });

}  // namespace
