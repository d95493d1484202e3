// The menu sheet: one frame list "menu.plist" over "menu.png" and the themed textures
// ("menu_" + look + ".png") that share its layout; and the menu's plain image files.
#pragma once

#include <string>

#include "recipe.h"

namespace assetgen {

bool buildMenuSheets(const Recipes& r, const std::string& outDir, std::string& error);

// theme pictures "halloweenTheme*.png", "christmasTheme*.png" and "theme_arrow.png".
bool buildMenuFiles(const Recipes& r, const std::string& outDir, std::string& error);

}  // namespace assetgen
