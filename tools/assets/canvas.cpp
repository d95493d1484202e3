/*
 * Wraps a cairo image surface and its context, and adds the path, gradient, shadow and blur
 * helpers and the repeatable random numbers that the painters use. The fill and stroke helpers
 * consume the context's current path, while the gradient helpers only set its source, so a fill or
 * paint must follow. Code that reads or writes pixels directly flushes cairo first and marks the
 * surface dirty after changing it.
 */
#include "canvas.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "png_writer.h"

namespace assetgen {

Canvas::Canvas(int width, int height, bool opaque)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas() {
    // Both are null after a move. The context goes first because it draws on the surface.
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

Canvas::Canvas(Canvas&& o) noexcept
    : width_(o.width_),
      height_(o.height_),
      surface_(std::exchange(o.surface_, nullptr)),
      cr_(std::exchange(o.cr_, nullptr)) {}

bool Canvas::writePng(const std::string& path) const { return writeSurfacePng(surface_, path); }

// Draws src with its top left corner at (x, y), scaled by s. Saving and restoring keeps the
// caller's transform and source unchanged, and the caller's path is not touched.
void Canvas::paint(const Canvas& src, double x, double y, double s, double alpha) {
    cairo_surface_flush(src.surface_);
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    cairo_scale(cr_, s, s);
    cairo_set_source_surface(cr_, src.surface_, 0, 0);
    // The filter belongs to the source pattern, so it can only be set once the source is in place.
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_BEST);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
}

// x and y must lie inside the canvas. On a transparent canvas the colour channels come back
// premultiplied by alpha, as cairo stores them.
uint32_t Canvas::pixel(int x, int y) const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    return reinterpret_cast<const uint32_t*>(data + y * stride)[x];
}

namespace {
// One horizontal pass of a box blur over the four channels of every row.
void boxBlurRows(uint32_t* px, int w, int h, int stridePx, int r) {
    // The line is overwritten from left to right while the window still needs the old values,
    // hence the copy.
    std::vector<uint32_t> row(w);
    for (int y = 0; y < h; ++y) {
        uint32_t* line = px + y * stridePx;
        std::copy(line, line + w, row.begin());
        for (int ch = 0; ch < 4; ++ch) {
            const int shift = ch * 8;
            long sum = 0;
            // Positions beyond either end repeat the edge pixel, so the window always holds 2r + 1
            // values and the edges do not darken.
            auto at = [&](int i) {
                return static_cast<long>((row[std::clamp(i, 0, w - 1)] >> shift) & 0xff);
            };
            for (int i = -r; i <= r; ++i) sum += at(i);
            for (int x = 0; x < w; ++x) {
                const uint32_t v = static_cast<uint32_t>(sum / (2 * r + 1));
                line[x] = (line[x] & ~(0xffu << shift)) | (v << shift);
                // Slides the window by adding the value that enters and dropping the one that
                // leaves, so the cost does not grow with r. With r = 1, the row 0 0 9 0 0 becomes
                // 0 3 3 3 0.
                sum += at(x + r + 1) - at(x - r);
            }
        }
    }
}

// The result is h wide and w high, so a row blur over it blurs the original's columns.
void transpose(const uint32_t* src, int w, int h, int srcStride, std::vector<uint32_t>& dst) {
    dst.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) dst[static_cast<size_t>(x) * h + y] = src[y * srcStride + x];
}
}  // namespace

void Canvas::blur(int radius) {
    if (radius <= 0) return;
    cairo_surface_flush(surface_);
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface_));
    const int stridePx = cairo_image_surface_get_stride(surface_) / 4;
    std::vector<uint32_t> t;
    // Three box blurs in a row come close to a Gaussian, without the square look of a single one.
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurRows(px, width_, height_, stridePx, radius);
        transpose(px, width_, height_, stridePx, t);
        boxBlurRows(t.data(), height_, width_, height_, radius);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) px[y * stridePx + x] = t[static_cast<size_t>(x) * height_ + y];
    }
    cairo_surface_mark_dirty(surface_);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the corners overlap: 60 x 20 with r = 14
    // uses 10.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path, cairo would join the first arc to the current point with a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void setColor(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void fillColor(cairo_t* cr, const Color& c) {
    setColor(cr, c);
    cairo_fill(cr);
}

void strokeColor(cairo_t* cr, const Color& c, double width) {
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void setVerticalGradient(cairo_t* cr, double y0, double y1, const Color& top, const Color& bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so this one can be released at once.
    cairo_pattern_destroy(p);
}

void setRadialGradient(cairo_t* cr, double cx, double cy, double r, const Color& inner, const Color& outer) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

// Casts a blurred copy of the canvas's current path. Call it before filling the shape: the path
// stays in place for that fill, which then covers the shadow. The layer has the canvas's size, so
// parts of the path outside that area cast nothing.
void dropShadow(Canvas& canvas, const Color& color, double dx, double dy, int radius) {
    Canvas shadow(canvas.width(), canvas.height());
    cairo_path_t* path = cairo_copy_path(canvas.cr());
    cairo_append_path(shadow.cr(), path);
    cairo_path_destroy(path);
    fillColor(shadow.cr(), color);
    shadow.blur(radius);
    canvas.paint(shadow, dx, dy);
}

Random::Random(const std::string& seed) : state_(1469598103934665603ull) {
    for (unsigned char c : seed) state_ = (state_ ^ c) * 1099511628211ull;
    // A state of zero would stay zero through every shift in next() and yield only zeros.
    if (state_ == 0) state_ = 1;
}

uint32_t Random::next() {
    // xorshift64*: plenty for speckles, and identical on every machine.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<uint32_t>((state_ * 2685821657736338717ull) >> 32);
}

// Dividing by 2^32 gives values from 0 up to but not including 1.
double Random::uniform() { return next() / 4294967296.0; }

}  // namespace assetgen
