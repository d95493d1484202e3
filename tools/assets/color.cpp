/*
 * Converts colours between hex text, channel values from 0 to 1, and CSS text, and blends them.
 */
#include "color.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace assetgen {

namespace {
double hexByte(const std::string& text, size_t at) {
    return std::strtol(text.substr(at, 2).c_str(), nullptr, 16) / 255.0;
}
}  // namespace

Color Color::parse(const std::string& text) {
    // Accepts only # with 6 or 8 hex digits; other text gives a default Color.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return {};
    for (size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return {};
    Color c{hexByte(text, 1), hexByte(text, 3), hexByte(text, 5), 1.0};
    if (text.size() == 9) c.a = hexByte(text, 7);
    return c;
}

Color Color::mix(const Color& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

std::string Color::css() const {
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128.
    auto byte = [](double v) { return std::to_string(static_cast<int>(v * 255 + 0.5)); };
    char alpha[16];
    std::snprintf(alpha, sizeof alpha, "%.3f", a);
    return "rgba(" + byte(r) + "," + byte(g) + "," + byte(b) + "," + alpha + ")";
}

}  // namespace assetgen
