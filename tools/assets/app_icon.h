// The app's icon for the desktop: the PNGs in every hicolor size, from assets/art/icon.json.
#pragma once

#include <string>

namespace assetgen {

// Writes out/icons/verdanell-SIZE.png for each size of the recipe.
bool buildAppIcon(const std::string& recipeDir, const std::string& out, std::string& error);

}  // namespace assetgen
