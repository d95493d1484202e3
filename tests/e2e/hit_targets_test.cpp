// Every button, toggle and check-box row a player can tap, in every window
// and popup at every screen shape and in both languages, is big enough for a
// finger: at least 44 px on its short side.
#include "screen_walk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>

namespace {

constexpr double kLeastSide = 44;

struct Walk {
    ScreenSize size;
    const char* lang;
};

void PrintTo(const Walk& walk, std::ostream* out) { *out << walk.size.text() << " " << walk.lang; }

class HitTargetsTest : public ::testing::TestWithParam<Walk> {};

// The tappable items of one dump that a finger could miss, one line each.
std::vector<std::string> smallTargets(const rapidjson::Value& dump) {
    std::vector<std::string> faults;
    auto check = [&](const char* where, const rapidjson::Value& items) {
        for (const auto& item : items.GetArray()) {
            if (!item["visible"].GetBool() || !item["enabled"].GetBool()) continue;
            const double w = item["w"].GetDouble(), h = item["h"].GetDouble();
            if (std::min(w, h) + 0.5 < kLeastSide)
                faults.push_back(std::string(where) + " " + item["callback"].GetString() + " '" +
                                 item["caption"].GetString() + "' is " + std::to_string(w) + " x " +
                                 std::to_string(h));
        }
    };
    check("window", dump["window"]["items"]);
    if (dump["popup"]["shown"].GetBool()) check("popup", dump["popup"]["items"]);
    if (dump["footer"]["shown"].GetBool()) check("footer", dump["footer"]["items"]);
    return faults;
}

}  // namespace

TEST_P(HitTargetsTest, EveryTappableItemIsBigEnoughForAFinger) {
    GameFixture f;
    const Walk walk = GetParam();
    WalkSetup setup;
    setup.lang = walk.lang;
    const std::vector<WalkedScreen> screens = walkScreens(f, walk.size, setup);
    ASSERT_FALSE(screens.empty());
    for (const WalkedScreen& screen : screens) {
        SCOPED_TRACE(walk.size.text() + " " + walk.lang + " " + screen.name);
        for (const std::string& fault : smallTargets(screen.dump)) ADD_FAILURE() << fault;
    }
}

std::vector<Walk> allWalks() {
    std::vector<Walk> walks;
    for (const ScreenSize& size : kWalkSizes)
        for (const char* lang : {"en", "ja"}) walks.push_back({size, lang});
    return walks;
}

INSTANTIATE_TEST_SUITE_P(Walk, HitTargetsTest, ::testing::ValuesIn(allWalks()),
                         [](const ::testing::TestParamInfo<Walk>& walk) {
                             return "_" + walk.param.size.text() + "_" + walk.param.lang;
                         });

// A check box's row is its caption and its box: a tap on the caption's first
// letters toggles the option as a tap on the box does.
TEST(CheckBoxRows, ATapOnTheCaptionTogglesTheOption) {
    GameFixture f;
    std::filesystem::create_directories(f.dataDir());
    std::ofstream(f.dataDir() + "/settings.json") << "{\"StylePopup\": true, \"SOUND_ON\": true}";
    auto look = f.script("look.txt", "tapitem settingsPushed\nframes 3\ndump " + f.path("look.json") + "\n");
    ASSERT_EQ(f.run({"--fixed-step", "16", "--size", "720x1280", "--script", look}).exitCode, 0);
    auto dump = f.readJson("look.json");
    ASSERT_TRUE(dump);
    const rapidjson::Value* row = nullptr;
    for (const auto& item : (*dump)["window"]["items"].GetArray())
        if (std::string(item["callback"].GetString()) == "soundPressed") row = &item;
    ASSERT_NE(row, nullptr);
    EXPECT_GT((*row)["w"].GetDouble(), (*row)["h"].GetDouble() * 3) << "the row spans its caption";
    const int x = static_cast<int>((*row)["x"].GetDouble() - (*row)["w"].GetDouble() / 2 + 6);
    const int y = static_cast<int>((*row)["y"].GetDouble());
    auto tap = f.script("tap.txt", "tapitem settingsPushed\nframes 3\ntap " + std::to_string(x) + " " +
                                       std::to_string(y) + "\nframes 3\n");
    ASSERT_EQ(f.run({"--fixed-step", "16", "--size", "720x1280", "--script", tap, "--dump-state",
                     f.path("after.json")})
                  .exitCode,
              0);
    auto after = f.readJson("after.json");
    ASSERT_TRUE(after);
    EXPECT_FALSE((*after)["settings"]["SOUND_ON"].GetBool());
}
