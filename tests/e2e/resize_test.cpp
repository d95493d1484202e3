// A window resized during play is laid out as a window that started at the
// new size: backdrop, cards and piles.
#include "game_run.h"
#include "solved_play.h"

#include <gtest/gtest.h>
#include <cmath>
#include <string>

namespace {

struct Resize {
    const char* name;
    int fromW, fromH, toW, toH;
};

class ResizeTest : public ::testing::TestWithParam<Resize> {};

TEST_P(ResizeTest, TheNewSizeIsLaidOutAsAStartAtIt) {
    const Resize& r = GetParam();
    GameFixture f;
    writeSettings(f, "");
    auto size = [](int w, int h) { return std::to_string(w) + "x" + std::to_string(h); };
    // Two draws first, so the waste and the moved cards are laid out too.
    const std::string play = "key space\nsettle\nkey space\nsettle\n";
    auto resized = f.run({"--size", size(r.fromW, r.fromH), "--fixed-step", kPlayStep, "--start-time", "1767268800",
                          "--new-deal", "--script",
                          f.script("resized.txt", play + "resize " + std::to_string(r.toW) + " " +
                                                      std::to_string(r.toH) + "\nsettle\ndump " +
                                                      f.path("resized.json") + "\n")});
    ASSERT_EQ(resized.exitCode, 0) << resized.output;
    GameFixture g;
    writeSettings(g, "");
    auto started = g.run({"--size", size(r.toW, r.toH), "--fixed-step", kPlayStep, "--start-time", "1767268800",
                          "--new-deal", "--script",
                          g.script("started.txt", play + "dump " + g.path("started.json") + "\n")});
    ASSERT_EQ(started.exitCode, 0) << started.output;
    auto a = f.readJson("resized.json"), b = g.readJson("started.json");
    ASSERT_TRUE(a && b);
    EXPECT_EQ((*a)["layout"], (*b)["layout"]);
    ASSERT_EQ((*a)["cards"].Size(), (*b)["cards"].Size());
    for (unsigned i = 0; i < (*a)["cards"].Size(); ++i) {
        for (const char* axis : {"x", "y"})
            EXPECT_NEAR((*a)["cards"][i][axis].GetDouble(), (*b)["cards"][i][axis].GetDouble(), 0.01)
                << "card " << i << " " << axis;
    }
    // No band of the window is left without the backdrop.
    const auto& backdrop = (*a)["screen"]["backdrop"];
    EXPECT_LE(backdrop["left"].GetDouble(), 0.5);
    EXPECT_LE(backdrop["bottom"].GetDouble(), 0.5);
    EXPECT_GE(backdrop["right"].GetDouble(), r.toW - 0.5);
    EXPECT_GE(backdrop["top"].GetDouble(), r.toH - 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ResizeTest,
    ::testing::Values(Resize{"enlarged", 1000, 600, 1600, 1000}, Resize{"fullscreen", 1280, 720, 1600, 1200},
                      Resize{"shrunk", 1600, 1000, 800, 500}, Resize{"turned", 1280, 720, 720, 1280},
                      Resize{"wide", 1280, 720, 2400, 600}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
