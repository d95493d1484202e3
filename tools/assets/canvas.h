// A cairo image surface with its drawing context, plus the shape helpers every drawer uses.
#pragma once

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "color.h"

namespace assetgen {

class Canvas {
public:
    Canvas(int width, int height, bool opaque = false);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    Canvas(Canvas&& other) noexcept;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    // Writes the image; returns false (and leaves no partial file) when it cannot.
    bool writePng(const std::string& path) const;

    // Draws another canvas with its top-left corner at (x, y), scaled by s.
    void paint(const Canvas& src, double x, double y, double s = 1.0, double alpha = 1.0);

    // Box-blurs the whole surface three times (close to a gaussian of the given radius).
    void blur(int radius);

    uint32_t pixel(int x, int y) const;  // premultiplied ARGB

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Path helpers (they only build the path; the caller fills or strokes).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void setColor(cairo_t* cr, const Color& c);
void fillColor(cairo_t* cr, const Color& c);  // fill and clear the path
void strokeColor(cairo_t* cr, const Color& c, double width);
// Vertical gradient from top colour to bottom colour over [y0, y1] as the source.
void setVerticalGradient(cairo_t* cr, double y0, double y1, const Color& top, const Color& bottom);
void setRadialGradient(cairo_t* cr, double cx, double cy, double r, const Color& inner, const Color& outer);

// A soft shadow of the current path: fills it into a scratch canvas, blurs and paints it at an offset.
void dropShadow(Canvas& canvas, const Color& color, double dx, double dy, int radius);

// Small deterministic generator so every run draws the same speckles and stars.
class Random {
public:
    explicit Random(const std::string& seed);
    uint32_t next();
    double uniform();  // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    uint64_t state_;
};

}  // namespace assetgen
