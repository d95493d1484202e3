// The recipes under assets/art, read into plain structs. Every field a drawer needs is checked
// here, so a broken recipe stops the build with a message naming the file and the field.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "color.h"

namespace assetgen {

struct BackDesign {
    std::string style;
    Color base, accent, edge;
};

struct CourtDesign {
    std::string style;
    int width = 0, height = 0;
    Color primary, secondary, gold, skin, hair;
};

struct CardDesign {
    Color face, edge, red, black;
    std::string faceStyle, rankFont;
    BackDesign back;
    CourtDesign court;
};

struct BackdropDesign {
    std::string style;
    std::vector<Color> colors;  // at least three
    bool landscape = false, ipad = false;
};

struct Theme {
    std::string name;
    CardDesign card;
    BackdropDesign backdrop;
    std::string menuLook;
};

struct CardMetrics {
    int width = 0, height = 0, radius = 0, rankHeight = 0, suitSize = 0, largeSize = 0;
};

struct MenuLook {
    std::string name, texture;
    std::map<std::string, Color> colors;
    Color color(const std::string& key) const;  // black when missing (checked at load)
};

struct MenuFrame {
    std::string name, kind;
    int width = 0, height = 0;
    std::map<std::string, std::string> params;  // the frame's other string, number and bool fields
    std::string param(const std::string& key, const std::string& fallback = "") const;
};

struct BitmapFontRecipe {
    std::string name, source;
    int size = 0, outline = 0, padding = 0;
    std::vector<unsigned> codepoints;  // sorted, unique
};

struct FontCopy {
    std::string source, name;
};

struct Recipes {
    CardMetrics card;
    std::vector<Theme> themes;  // in recipe order
    std::array<int, 2> portrait{}, landscape{}, ipad{};
    std::vector<MenuLook> looks;
    std::vector<MenuFrame> menuFrames;
    std::array<int, 2> themePictureSize{}, thumbnailSize{}, arrowSize{};
    std::map<std::string, std::string> seasonal;       // file prefix -> theme
    std::map<std::string, std::string> seasonalLooks;  // file suffix -> menu look
    std::vector<std::string> drawingFonts;
    std::vector<FontCopy> ttf;
    std::vector<BitmapFontRecipe> bitmapFonts;

    const Theme* theme(const std::string& name) const;
    const MenuLook* look(const std::string& name) const;
};

bool loadRecipes(const std::string& dir, Recipes& out, std::string& error);

}  // namespace assetgen
