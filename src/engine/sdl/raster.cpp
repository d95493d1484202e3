#include "engine/sdl/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::sdl {
namespace {

constexpr std::uint32_t kLanes = 0x00FF00FF;  // two 8-bit channels in 16-bit lanes

// 0..255 -> 0..256, so that 255 multiplies by exactly one.
std::uint32_t widen(std::uint32_t v) { return v + (v >> 7); }

// dst + src over it: src + dst * (255 - src alpha) / 255, rounded.
inline std::uint32_t over(std::uint32_t dst, std::uint32_t src) {
    const std::uint32_t sa = src >> 24;
    if (sa == 255) return src;
    if (sa == 0) return dst;
    const std::uint32_t inv = 255 - sa;
    std::uint32_t rb = (dst & kLanes) * inv + 0x00800080;
    rb = ((rb + ((rb >> 8) & kLanes)) >> 8) & kLanes;
    std::uint32_t ag = ((dst >> 8) & kLanes) * inv + 0x00800080;
    ag = (ag + ((ag >> 8) & kLanes)) & ~kLanes;
    return src + (rb | ag);
}

inline std::uint32_t modulate(std::uint32_t p, const Modulation& m) {
    return ((((p >> 24) * m.a) >> 8) << 24) | (((((p >> 16) & 255) * m.r) >> 8) << 16) |
           (((((p >> 8) & 255) * m.g) >> 8) << 8) | (((p & 255) * m.b) >> 8);
}

// p towards q by f / 256, all four channels.
inline std::uint32_t lerp(std::uint32_t p, std::uint32_t q, std::uint32_t f) {
    const std::uint32_t g = 256 - f;
    const std::uint32_t rb = (((p & kLanes) * g + (q & kLanes) * f) >> 8) & kLanes;
    const std::uint32_t ag = (((p >> 8) & kLanes) * g + ((q >> 8) & kLanes) * f) & ~kLanes;
    return rb | ag;
}

// Narrows [xs, xe) to the pixels whose centres satisfy 0 <= a * xc + base < 1.
void limitSpan(double a, double base, int& xs, int& xe) {
    if (std::fabs(a) < 1e-12) {
        if (base < 0 || base >= 1) xe = xs;
        return;
    }
    const double r0 = -base / a, r1 = (1 - base) / a;  // centres where the value is 0 and 1
    const double lo = a > 0 ? r0 : r1, hi = a > 0 ? r1 : r0;
    // Pixel x has its centre at x + 0.5; the range is clamped before converting.
    const double first = std::ceil(std::clamp(lo - 0.5, -1e9, 1e9));
    const double end = std::ceil(std::clamp(hi - 0.5, -1e9, 1e9));
    xs = std::max(xs, static_cast<int>(first));
    xe = std::min(xe, static_cast<int>(end));
}

constexpr double kFixed = 65536.0;

std::int64_t toFixed(double v) { return static_cast<std::int64_t>(std::llround(std::clamp(v, -1e6, 1e6) * kFixed)); }

void drawImageSpan(std::uint32_t* dst, int xs, int xe, const AffineDraw& d, double yc) {
    const PixelImage& img = *d.image;
    const double xc = xs + 0.5;
    // Bilinear taps sit half a texel before the sample point.
    std::int64_t u = toFixed(d.u.a * xc + d.u.b * yc + d.u.c - 0.5);
    std::int64_t v = toFixed(d.v.a * xc + d.v.b * yc + d.v.c - 0.5);
    const std::int64_t du = toFixed(d.u.a), dv = toFixed(d.v.a);
    const std::int64_t uMin = static_cast<std::int64_t>(d.texels.x0) << 16;
    const std::int64_t uMax = static_cast<std::int64_t>(d.texels.x1 - 1) << 16;
    const std::int64_t vMin = static_cast<std::int64_t>(d.texels.y0) << 16;
    const std::int64_t vMax = static_cast<std::int64_t>(d.texels.y1 - 1) << 16;
    const int lastX = d.texels.x1 - 1, lastY = d.texels.y1 - 1;
    const bool plain = d.tint.identity();
    for (int x = xs; x < xe; ++x, u += du, v += dv) {
        const auto uc = static_cast<std::int32_t>(std::clamp(u, uMin, uMax));
        const auto vc = static_cast<std::int32_t>(std::clamp(v, vMin, vMax));
        const int ix = uc >> 16, iy = vc >> 16;
        const int ix1 = ix + (ix < lastX), iy1 = iy + (iy < lastY);
        const std::uint32_t fx = (static_cast<std::uint32_t>(uc) >> 8) & 255;
        const std::uint32_t fy = (static_cast<std::uint32_t>(vc) >> 8) & 255;
        const std::uint32_t* r0 = img.row(iy);
        const std::uint32_t* r1 = img.row(iy1);
        std::uint32_t p = lerp(lerp(r0[ix], r0[ix1], fx), lerp(r1[ix], r1[ix1], fx), fy);
        if (!plain) p = modulate(p, d.tint);
        dst[x] = over(dst[x], p);
    }
}

}  // namespace

Modulation Modulation::of(Color4B t) {
    auto times = [&](std::uint8_t c) { return widen((static_cast<std::uint32_t>(c) * t.a + 127) / 255); };
    return {times(t.r), times(t.g), times(t.b), widen(t.a)};
}

std::uint32_t premultiplied(Color4B c) {
    auto times = [&](std::uint8_t v) { return (static_cast<std::uint32_t>(v) * c.a + 127) / 255; };
    return (static_cast<std::uint32_t>(c.a) << 24) | (times(c.r) << 16) | (times(c.g) << 8) | times(c.b);
}

bool mapQuad(const float (&p)[4][2], const float (&tx)[4][2], const PixelImage* image, Color4B colour,
             AffineDraw& out) {
    // Screen = p0 + s * e1 + t * e2; solved for s and t.
    const double e1x = p[1][0] - p[0][0], e1y = p[1][1] - p[0][1];
    const double e2x = p[3][0] - p[0][0], e2y = p[3][1] - p[0][1];
    const double det = e1x * e2y - e1y * e2x;
    if (std::fabs(det) < 1e-9) return false;
    const double x0 = p[0][0], y0 = p[0][1];
    out.s = {e2y / det, -e2x / det, -(x0 * e2y - y0 * e2x) / det};
    out.t = {-e1y / det, e1x / det, -(e1x * y0 - e1y * x0) / det};
    out.image = nullptr;
    out.opaqueS = out.opaqueT = -1;
    if (!image) {
        out.color = premultiplied(colour);
        if (colour.a == 255) out.opaqueS = out.opaqueT = 0;
        return true;
    }
    out.tint = Modulation::of(colour);
    // Texel = t0 + s * (t1 - t0) + t * (t3 - t0), at the full size first.
    const double tsx = tx[1][0] - tx[0][0], tsy = tx[1][1] - tx[0][1];
    const double ttx = tx[3][0] - tx[0][0], tty = tx[3][1] - tx[0][1];
    auto combine = [&](double base, double alongS, double alongT) {
        return LinearMap{alongS * out.s.a + alongT * out.t.a, alongS * out.s.b + alongT * out.t.b,
                         base + alongS * out.s.c + alongT * out.t.c};
    };
    LinearMap u = combine(tx[0][0], tsx, ttx), v = combine(tx[0][1], tsy, tty);
    // Texels per screen pixel along either screen axis; beyond 2 a halved level samples better.
    const double step = std::sqrt(std::max(u.a * u.a + v.a * v.a, u.b * u.b + v.b * v.b));
    int level = 0;
    while (step >= 2.0 * static_cast<double>(1 << level) && (image->width() >> level) > 1 &&
           (image->height() >> level) > 1 && level < 12)
        ++level;
    const PixelImage& img = image->level(level);
    const double k = 1.0 / static_cast<double>(1 << level);
    out.u = {u.a * k, u.b * k, u.c * k};
    out.v = {v.a * k, v.b * k, v.c * k};
    const float minX = std::min({tx[0][0], tx[1][0], tx[3][0]}), maxX = std::max({tx[0][0], tx[1][0], tx[3][0]});
    const float minY = std::min({tx[0][1], tx[1][1], tx[3][1]}), maxY = std::max({tx[0][1], tx[1][1], tx[3][1]});
    IntRect box{static_cast<int>(std::lround(minX)) >> level, static_cast<int>(std::lround(minY)) >> level,
                (static_cast<int>(std::lround(maxX)) + (1 << level) - 1) >> level,
                (static_cast<int>(std::lround(maxY)) + (1 << level) - 1) >> level};
    box = box.intersect({0, 0, img.width(), img.height()});
    if (box.empty()) return false;
    out.image = &img;
    out.texels = box;
    // Opaque inside a margin of the texel box when the texels run along its
    // edges (not skewed) and nothing fades them; one more texel for the taps.
    const bool upright = (std::fabs(tsy) < 1e-3 && std::fabs(ttx) < 1e-3) || (std::fabs(tsx) < 1e-3 && std::fabs(tty) < 1e-3);
    if (colour.a == 255 && upright) {
        const int margin = img.opaqueMargin(box);
        const double along = std::hypot(tsx, tsy) * k, across = std::hypot(ttx, tty) * k;
        if (margin >= 0 && along > 0 && across > 0) {
            out.opaqueS = (margin + 1) / along;
            out.opaqueT = (margin + 1) / across;
            if (out.opaqueS >= 0.5 || out.opaqueT >= 0.5) out.opaqueS = out.opaqueT = -1;
        }
    }
    return true;
}

void fillRect(const PixelTarget& target, const IntRect& area, std::uint32_t colour) {
    const IntRect a = area.intersect(target.bounds());
    if (a.empty() || colour >> 24 == 0) return;
    for (int y = a.y0; y < a.y1; ++y) {
        std::uint32_t* row = target.row(y);
        if (colour >> 24 == 255) {
            std::fill(row + a.x0, row + a.x1, colour);
        } else {
            for (int x = a.x0; x < a.x1; ++x) row[x] = over(row[x], colour);
        }
    }
}

void blitImage(const PixelTarget& target, const IntRect& area, const PixelImage& image, int dx, int dy,
               const Modulation& tint) {
    const IntRect a =
        area.intersect(target.bounds()).intersect({dx, dy, dx + image.width(), dy + image.height()});
    if (a.empty() || tint.a == 0) return;
    const bool plain = tint.identity();
    for (int y = a.y0; y < a.y1; ++y) {
        std::uint32_t* out = target.row(y);
        const std::uint32_t* in = image.row(y - dy) - dx;
        if (plain && image.opaque()) {
            std::memcpy(out + a.x0, in + a.x0, static_cast<std::size_t>(a.width()) * 4);
        } else if (plain) {
            for (int x = a.x0; x < a.x1; ++x) out[x] = over(out[x], in[x]);
        } else {
            for (int x = a.x0; x < a.x1; ++x) out[x] = over(out[x], modulate(in[x], tint));
        }
    }
}

void drawAffine(const PixelTarget& target, const IntRect& area, const AffineDraw& d) {
    const IntRect a = area.intersect(target.bounds());
    if (a.empty()) return;
    if (d.image && (d.texels.empty() || !d.texels.intersect({0, 0, d.image->width(), d.image->height()})
                                               .contains(d.texels)))
        return;  // a box outside the image would read past it
    for (int y = a.y0; y < a.y1; ++y) {
        const double yc = y + 0.5;
        int xs = a.x0, xe = a.x1;
        limitSpan(d.s.a, d.s.b * yc + d.s.c, xs, xe);
        limitSpan(d.t.a, d.t.b * yc + d.t.c, xs, xe);
        if (xs >= xe) continue;
        std::uint32_t* row = target.row(y);
        if (d.image) {
            drawImageSpan(row, xs, xe, d, yc);
        } else {
            for (int x = xs; x < xe; ++x) row[x] = over(row[x], d.color);
        }
    }
}

}  // namespace engine::sdl
