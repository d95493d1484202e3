// Every window and popup at every screen shape the game meets, both ways.
#include "screen_walk.h"

#include <gtest/gtest.h>

namespace {

class ScreenSizesTest : public ::testing::TestWithParam<ScreenSize> {};

// Which window or popup the walk expects to see, so a walk that went astray fails.
std::string shown(const rapidjson::Value& dump) {
    // A shown popup wins over whatever window the dump also names, so popup type 9 gives "popup
    // 9". With no popup, a null window class gives "none".
    if (dump["popup"]["shown"].GetBool()) return "popup " + std::to_string(dump["popup"]["type"].GetInt());
    return dump["window"]["class"].IsNull() ? "none" : dump["window"]["class"].GetString();
}

}  // namespace

TEST_P(ScreenSizesTest, NoFrameOrButtonLeavesTheScreenOrOverlapsAnother) {
    GameFixture f;
    const ScreenSize size = GetParam();
    // The "table" stop has no entry here and does not start with "popup ", so it is checked for
    // layout faults only.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"pause", "PauseScreen"},       {"help", "HelpMenu"},        {"settings", "SettingsScreen"},
        {"result", "Result"},           {"home", "HomeMenu"},        {"style", "StyleMenu"},
        {"custom theme", "CustomMenu"}, {"statistics", "StatsMenu"}, {"daily result", "DailyResult"}};
    for (const WalkedScreen& screen : walkScreens(f, size)) {
        SCOPED_TRACE(size.text() + " (" + size.ratio + ") " + screen.name);
        for (const auto& [name, window] : expected)
            if (name == screen.name) {
                EXPECT_EQ(shown(screen.dump), window);
            }
        if (screen.name.rfind("popup ", 0) == 0) {
            EXPECT_EQ(shown(screen.dump), screen.name);
        }
        // ADD_FAILURE does not end the test, so one run reports the faults of all the screens at
        // this size.
        for (const std::string& fault : layoutFaults(screen.dump)) ADD_FAILURE() << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(Walk, ScreenSizesTest, ::testing::ValuesIn(kWalkSizes),
                         [](const ::testing::TestParamInfo<ScreenSize>& size) {
                             // A suffix must be unique and hold only letters, digits and
                             // underscores. The ratio has a colon and comes twice, so the size is
                             // used: 600 x 800 gives _600x800.
                             return "_" + size.param.text();
                         });
