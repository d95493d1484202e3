#pragma once
#include <string>

// The assets folder found from where the binary itself lies, so that no build
// path is compiled in: PREFIX/share/games/verdanell for an installed PREFIX/bin/verdanell,
// else the build tree's assets beside its bin folder. Empty when neither exists.
std::string assetsBesideBinary();

// The same for a given binary path (tests).
std::string assetsBesideBinary(const std::string& binary);

// True when dir holds the game's assets (the menu sheet, without which nothing can be drawn).
bool isAssetsFolder(const std::string& dir);
