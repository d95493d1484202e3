#pragma once
// The process-wide set-up of a headless game for tests and benchmarks: the
// built assets, a data folder, the virtual clock at a fixed moment, a silent
// real-time sound output and the screen. The store says the first-start
// notice was seen, so a new scene opens on the home screen or the saved game.
#include <string>

namespace headless {

// 2026-01-01 12:00 UTC, in ms.
inline constexpr double kStartMs = 1767268800000.0;

void prepareGame(const std::string& dataDir, float width, float height);

}  // namespace headless
