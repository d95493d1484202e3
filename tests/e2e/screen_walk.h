#pragma once
// Every window and popup of the game at one screen size, dumped, and the
// checks a layout must pass: nothing a player sees or taps leaves the screen,
// no two buttons overlap, pictures keep clear of the window they stand beside.
#include "game_run.h"

#include <string>
#include <vector>

struct ScreenSize {
    int width, height;
    const char* ratio;  // "16:9", ...
    std::string text() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// 4:3, 16:10, 16:9, 20:9 and 21:9 both ways, and the small 480 x 800 phone.
extern const std::vector<ScreenSize> kWalkSizes;

struct WalkedScreen {
    std::string name;  // "home", "pause", "popup 9", ...
    rapidjson::Document dump;
};

// What else the walk's game starts with: more stored settings (JSON members
// such as "\"CARD_THEME\": \"halloween\"", after a comma) and the language.
struct WalkSetup {
    std::string settings;
    std::string lang = "en";
};

// Runs the game once at the size and visits every window (home, statistics,
// settings, style, custom theme, pause, help, result, daily result) and every
// popup type; fails the test when the run does not get through.
std::vector<WalkedScreen> walkScreens(const GameFixture& f, const ScreenSize& size,
                                      const WalkSetup& setup = {});

// What is wrong with the layout of one dump, one line per fault.
std::vector<std::string> layoutFaults(const rapidjson::Value& dump);
