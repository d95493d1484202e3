// Colours for the asset generator: parsed from "#rrggbb" / "#rrggbbaa" recipe strings.
#pragma once

#include <string>

namespace assetgen {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    static Color parse(const std::string& text);  // "#rrggbb" or "#rrggbbaa"; black on malformed input
    static Color rgb(int r, int g, int b, double a = 1.0) { return {r / 255.0, g / 255.0, b / 255.0, a}; }

    Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    Color mix(const Color& other, double t) const;  // t = 0 gives this, 1 gives other
    Color lighter(double t) const { return mix({1, 1, 1, a}, t); }
    Color darker(double t) const { return mix({0, 0, 0, a}, t); }
    std::string css() const;  // "rgba(r,g,b,a)" for stylesheets
    double luminance() const { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }
};

}  // namespace assetgen
