#pragma once
#include <cstdint>
#include <optional>
#include <string>

// What the desktop host was asked to do.
struct CommandLine {
    int width = 1280;
    int height = 720;
    bool sizeGiven = false;  // --size: the window opens at it, not at the size it was left
    std::string dataDir;     // empty: $XDG_DATA_HOME/verdanell; headless, a new folder of its own
    std::string assetsDir;   // empty: the built assets
    std::string lang;        // the language code the Java side reports (default: the locale's)
    bool headless = false;
    double fixedStepMs = 0;  // 0: real time
    std::optional<double> startTimeMs;
    long frames = -1;  // -1: until quit
    std::string scriptFile;
    std::string dumpStateFile;
    std::string screenshotFile;
    bool newDeal = false;
    std::uint32_t deal = 0;  // --deal: the numbered deal to start; 0 = none
    std::string newsFile;    // empty: no news
    bool help = false;
    bool version = false;
};

// Parses argv; on a bad argument returns nothing and sets error.
std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv, std::string& error);

// "2026-01-01T12:00:00Z" (or with a fraction / "+00:00") or epoch seconds, as ms.
std::optional<double> parseStartTime(const std::string& text);

const char* usageText();
