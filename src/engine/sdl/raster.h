#pragma once
// Internal to the SDL backend: the pixel operations everything on screen is
// drawn with. All colours are premultiplied ARGB; every operation composites
// "over" the target and touches only the pixels of the given area.
#include <cstdint>

#include "engine/geometry.h"
#include "engine/sdl/pixel_image.h"

namespace engine::sdl {

// 32-bit ARGB pixels somebody else owns (a surface); pitch in pixels.
struct PixelTarget {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0, height = 0;
    std::uint32_t* row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * pitch; }
    IntRect bounds() const { return {0, 0, width, height}; }
};

// A tint as multipliers 0..256 for a premultiplied texel: colour times alpha
// for r, g, b, alpha alone for a (so a tinted texel stays premultiplied).
struct Modulation {
    std::uint32_t r = 256, g = 256, b = 256, a = 256;
    static Modulation of(Color4B tint);
    bool identity() const { return r == 256 && g == 256 && b == 256 && a == 256; }
    bool operator==(const Modulation&) const = default;
};

// The premultiplied pixel of a straight-alpha colour.
std::uint32_t premultiplied(Color4B c);

// A value that varies linearly over the screen: a*x + b*y + c at pixel
// centres (x + 0.5, y + 0.5).
struct LinearMap {
    double a = 0, b = 0, c = 0;
    double at(double x, double y) const { return a * x + b * y + c; }
    bool operator==(const LinearMap&) const = default;
};

// A parallelogram on screen, filled with a colour or with an image mapped
// onto it (bilinear, clamped to a texel box so a sheet's neighbours never bleed in).
struct AffineDraw {
    const PixelImage* image = nullptr;  // null: a solid colour
    std::uint32_t color = 0;            // solid: premultiplied
    Modulation tint;                    // image: applied to every texel
    LinearMap s, t;                     // a pixel is drawn where 0 <= s < 1 and 0 <= t < 1
    LinearMap u, v;                     // texel position, texel i's centre at i + 0.5
    IntRect texels;                     // sampling stays inside, within the image
    // Fraction of s and t from each edge inside which the drawn pixels are
    // opaque; negative when some may not be.
    double opaqueS = -1, opaqueT = -1;
};

// Maps a quad (corners bl, br, tr, tl in screen pixels, y down) onto texels
// (same order) of image, choosing a halved level of it where the image is
// drawn at less than half size. Null image: a solid quad of colour.
// False when the quad has no area.
bool mapQuad(const float (&screen)[4][2], const float (&texel)[4][2], const PixelImage* image, Color4B colour,
             AffineDraw& out);

void fillRect(const PixelTarget& target, const IntRect& area, std::uint32_t colour);
// Pixel (x, y) of the area takes the image's pixel (x - dx, y - dy).
void blitImage(const PixelTarget& target, const IntRect& area, const PixelImage& image, int dx, int dy,
               const Modulation& tint);
void drawAffine(const PixelTarget& target, const IntRect& area, const AffineDraw& draw);

}  // namespace engine::sdl
