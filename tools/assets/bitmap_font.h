// Bitmap fonts for the header: BMFont text files (.fnt) with one PNG page, made from a
// TrueType font. Glyphs are white with a dark rim, so the label's colour tints them and
// they stay readable over any backdrop.
#pragma once

#include <string>
#include <vector>

#include "recipe.h"

namespace assetgen {

bool buildBitmapFont(const BitmapFontRecipe& recipe, const std::string& fontsDir, std::string& error);

// Copies each TrueType file under its shipped name.
bool copyTrueTypeFonts(const std::vector<FontCopy>& fonts, const std::string& fontsDir, std::string& error);

}  // namespace assetgen
