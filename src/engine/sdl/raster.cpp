#include "engine/sdl/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Narrows [xs, xe) to the pixels whose centres satisfy 0 <= a * xc + base < 1;
// inverse is 1 / a (0 when a is 0).
inline void limitSpan(double a, double inverse, double base, int& xs, int& xe) {
    if (inverse == 0) {
        if (base < 0 || base >= 1) xe = xs;
        return;
    }
    const double r0 = -base * inverse, r1 = (1 - base) * inverse;  // centres where the value is 0 and 1
    const double lo = a > 0 ? r0 : r1, hi = a > 0 ? r1 : r0;
    // Pixel x has its centre at x + 0.5; the range is clamped before converting.
    const double first = std::ceil(std::clamp(lo - 0.5, -1e9, 1e9));
    const double end = std::ceil(std::clamp(hi - 0.5, -1e9, 1e9));
    xs = std::max(xs, static_cast<int>(first));
    xe = std::min(xe, static_cast<int>(end));
}

constexpr double kFixed = 65536.0;

// Truncated: a 65536th of a texel does not show.
inline std::int64_t toFixed(double v) { return static_cast<std::int64_t>(std::clamp(v, -1e6, 1e6) * kFixed); }

#if defined(__SSE2__)
// One bilinear sample, weights fx and fy of 256: taps at tap and nextX
// pixels on, and the same a row further (nextY pixels on). Four channels at
// once in 16-bit lanes, with 7-bit weights so that no product overflows.
inline std::uint32_t sample(const std::uint32_t* tap, std::uint32_t fx, std::uint32_t fy, int nextX,
                            int nextY) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(tap[0])),
                                                             _mm_cvtsi32_si128(static_cast<int>(tap[nextX]))),
                                          zero);
    const __m128i bottom =
        _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(tap[nextY])),
                                             _mm_cvtsi32_si128(static_cast<int>(tap[nextY + nextX]))),
                          zero);
    const auto wy = static_cast<short>(fy >> 1), wx = static_cast<short>(fx >> 1);
    // Down: both columns at once.
    const __m128i column =
        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(128 - wy))),
                                     _mm_mullo_epi16(bottom, _mm_set1_epi16(wy))),
                       7);
    // Across: the left column in the low half, the right one in the high half.
    const auto vx = static_cast<short>(128 - wx);
    __m128i across = _mm_mullo_epi16(column, _mm_set_epi16(wx, wx, wx, wx, vx, vx, vx, vx));
    across = _mm_srli_epi16(_mm_add_epi16(across, _mm_srli_si128(across, 8)), 7);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(across, zero)));
}
#else
// p towards q by f / 256, all four channels.
inline std::uint32_t lerp(std::uint32_t p, std::uint32_t q, std::uint32_t f) {
    const std::uint32_t g = 256 - f;
    const std::uint32_t rb = (((p & kLanes) * g + (q & kLanes) * f) >> 8) & kLanes;
    const std::uint32_t ag = (((p >> 8) & kLanes) * g + ((q >> 8) & kLanes) * f) & ~kLanes;
    return rb | ag;
}

inline std::uint32_t sample(const std::uint32_t* tap, std::uint32_t fx, std::uint32_t fy, int nextX,
                            int nextY) {
    const std::uint32_t* below = tap + nextY;
    return lerp(lerp(tap[0], tap[nextX], fx), lerp(below[0], below[nextX], fx), fy);
}
#endif

// Narrows [first, end) to steps k with lo <= start + k * step <= hi. Found in
// floating point, shrunk by one at each end and then checked exactly at both
// ends (the values are linear in k): an empty range when the check fails.
// inverse is 1 / step.
inline void stepsWithin(std::int64_t start, std::int64_t step, double inverse, std::int64_t lo,
                        std::int64_t hi, std::int64_t& first, std::int64_t& end) {
    if (step != 0) {
        double k0 = static_cast<double>(lo - start) * inverse, k1 = static_cast<double>(hi - start) * inverse;
        if (step < 0) std::swap(k0, k1);
        first = std::max(first, static_cast<std::int64_t>(std::clamp(std::ceil(k0), -1e12, 1e12)) + 1);
        end = std::min(end, static_cast<std::int64_t>(std::clamp(std::floor(k1), -1e12, 1e12)));
    }
    if (end <= first) return;
    const std::int64_t a = start + first * step, b = start + (end - 1) * step;
    if (std::min(a, b) < lo || std::max(a, b) > hi) end = first;
}

// What every span of one draw shares.
struct Sampler {
    const std::uint32_t* base;
    int stride;
    std::int64_t uMin, uMax, vMin, vMax;  // 16.16, the texel box
    int lastX, lastY;
    std::int64_t du, dv;          // 16.16 per pixel along a row
    double duInverse, dvInverse;  // 1 / du, 1 / dv (0 for no step)

    explicit Sampler(const AffineDraw& d)
        : base(d.image->data()),
          stride(d.image->width()),
          uMin(static_cast<std::int64_t>(d.texels.x0) << 16),
          uMax(static_cast<std::int64_t>(d.texels.x1 - 1) << 16),
          vMin(static_cast<std::int64_t>(d.texels.y0) << 16),
          vMax(static_cast<std::int64_t>(d.texels.y1 - 1) << 16),
          lastX(d.texels.x1 - 1),
          lastY(d.texels.y1 - 1),
          du(toFixed(d.u.a)),
          dv(toFixed(d.v.a)),
          duInverse(du ? 1.0 / static_cast<double>(du) : 0),
          dvInverse(dv ? 1.0 / static_cast<double>(dv) : 0) {}
};

template <bool Plain>
void sampleClamped(std::uint32_t* dst, int count, std::int64_t u, std::int64_t v, std::int64_t du,
                   std::int64_t dv, const Sampler& s, const Modulation& tint) {
    for (int i = 0; i < count; ++i, u += du, v += dv) {
        const auto uc = static_cast<std::int32_t>(std::clamp(u, s.uMin, s.uMax));
        const auto vc = static_cast<std::int32_t>(std::clamp(v, s.vMin, s.vMax));
        const int ix = uc >> 16, iy = vc >> 16;
        std::uint32_t p =
            sample(s.base + iy * s.stride + ix, (static_cast<std::uint32_t>(uc) >> 8) & 255,
                   (static_cast<std::uint32_t>(vc) >> 8) & 255, ix < s.lastX, iy < s.lastY ? s.stride : 0);
        if (!Plain) p = modulate(p, tint);
        dst[i] = over(dst[i], p);
    }
}

// Every tap inside the box: no clamping, 32-bit steps.
template <bool Plain>
void sampleInside(std::uint32_t* dst, int count, std::int32_t u, std::int32_t v, std::int32_t du,
                  std::int32_t dv, const Sampler& s, const Modulation& tint) {
    const std::uint32_t* base = s.base;
    const int stride = s.stride;
    int i = 0;
#if defined(__SSE2__)
    // Two pixels at a time, in 16-bit lanes (pixel A low, B high), with
    // 7-bit weights: a lerp is l + ((r - l) * w >> 7), which stays between l
    // and r, so the result stays premultiplied.
    const __m128i zero = _mm_setzero_si128();
    const auto m16 = [](std::uint32_t m) { return static_cast<short>(m); };
    const __m128i mod = _mm_set_epi16(m16(tint.a), m16(tint.r), m16(tint.g), m16(tint.b), m16(tint.a),
                                      m16(tint.r), m16(tint.g), m16(tint.b));
    const __m128i k255 = _mm_set1_epi16(255), k128 = _mm_set1_epi16(128);
    auto weights = [](std::uint32_t a, std::uint32_t b) {  // [a x4, b x4]
        const __m128i w = _mm_cvtsi32_si128(static_cast<int>(a | (b << 16)));
        const __m128i pairs = _mm_unpacklo_epi16(w, w);
        return _mm_unpacklo_epi32(pairs, pairs);
    };
    for (; i + 2 <= count; i += 2) {
        const std::uint32_t* ta = base + (v >> 16) * stride + (u >> 16);
        const std::uint32_t fxa = (static_cast<std::uint32_t>(u) >> 9) & 127,
                            fya = (static_cast<std::uint32_t>(v) >> 9) & 127;
        u += du;
        v += dv;
        const std::uint32_t* tb = base + (v >> 16) * stride + (u >> 16);
        const std::uint32_t fxb = (static_cast<std::uint32_t>(u) >> 9) & 127,
                            fyb = (static_cast<std::uint32_t>(v) >> 9) & 127;
        u += du;
        v += dv;
        // Left and right taps of both pixels: a0 b0 a1 b1, then the row below.
        const __m128i top = _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(ta)),
                                               _mm_loadl_epi64(reinterpret_cast<const __m128i*>(tb)));
        const __m128i bottom =
            _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(ta + stride)),
                               _mm_loadl_epi64(reinterpret_cast<const __m128i*>(tb + stride)));
        const __m128i wx = weights(fxa, fxb), wy = weights(fya, fyb);
        auto lerp16 = [](__m128i l, __m128i r, __m128i w) {
            return _mm_add_epi16(l, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(r, l), w), 7));
        };
        const __m128i upper = lerp16(_mm_unpacklo_epi8(top, zero), _mm_unpackhi_epi8(top, zero), wx);
        const __m128i lower = lerp16(_mm_unpacklo_epi8(bottom, zero), _mm_unpackhi_epi8(bottom, zero), wx);
        __m128i p = lerp16(upper, lower, wy);
        if (!Plain) p = _mm_srli_epi16(_mm_mullo_epi16(p, mod), 8);
        // Over: p + dst * (255 - alpha) / 255, rounded.
        const __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst + i)), zero);
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, 0xFF), 0xFF);
        __m128i m = _mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(k255, alpha)), k128);
        m = _mm_srli_epi16(_mm_add_epi16(m, _mm_srli_epi16(m, 8)), 8);
        const __m128i out = _mm_add_epi16(p, m);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(out, out));
    }
#endif
    for (; i < count; ++i, u += du, v += dv) {
        const std::uint32_t* tap = base + (v >> 16) * stride + (u >> 16);
        std::uint32_t p = sample(tap, (static_cast<std::uint32_t>(u) >> 8) & 255,
                                 (static_cast<std::uint32_t>(v) >> 8) & 255, 1, stride);
        if (!Plain) p = modulate(p, tint);
        dst[i] = over(dst[i], p);
    }
}

template <bool Plain>
void drawImageSpan(std::uint32_t* dst, int xs, int xe, const AffineDraw& d, const Sampler& s, double yc) {
    const double xc = xs + 0.5;
    // Bilinear taps sit half a texel before the sample point.
    const std::int64_t u = toFixed(d.u.a * xc + d.u.b * yc + d.u.c - 0.5);
    const std::int64_t v = toFixed(d.v.a * xc + d.v.b * yc + d.v.c - 0.5);
    const std::int64_t du = s.du, dv = s.dv;
    const std::int64_t n = xe - xs;
    // The middle of the span, where both taps of each axis lie inside the box.
    std::int64_t first = 0, end = n;
    stepsWithin(u, du, s.duInverse, s.uMin, s.uMax - 1, first, end);
    stepsWithin(v, dv, s.dvInverse, s.vMin, s.vMax - 1, first, end);
    if (end <= first) {
        sampleClamped<Plain>(dst + xs, static_cast<int>(n), u, v, du, dv, s, d.tint);
        return;
    }
    sampleClamped<Plain>(dst + xs, static_cast<int>(first), u, v, du, dv, s, d.tint);
    sampleInside<Plain>(dst + xs + first, static_cast<int>(end - first),
                        static_cast<std::int32_t>(u + first * du), static_cast<std::int32_t>(v + first * dv),
                        static_cast<std::int32_t>(du), static_cast<std::int32_t>(dv), s, d.tint);
    sampleClamped<Plain>(dst + xs + end, static_cast<int>(n - end), u + end * du, v + end * dv, du, dv, s,
                         d.tint);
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
    const float minX = std::min({tx[0][0], tx[1][0], tx[3][0]}),
                maxX = std::max({tx[0][0], tx[1][0], tx[3][0]});
    const float minY = std::min({tx[0][1], tx[1][1], tx[3][1]}),
                maxY = std::max({tx[0][1], tx[1][1], tx[3][1]});
    IntRect box{static_cast<int>(std::lround(minX)) >> level, static_cast<int>(std::lround(minY)) >> level,
                (static_cast<int>(std::lround(maxX)) + (1 << level) - 1) >> level,
                (static_cast<int>(std::lround(maxY)) + (1 << level) - 1) >> level};
    box = box.intersect({0, 0, img.width(), img.height()});
    if (box.empty()) return false;
    out.image = &img;
    out.texels = box;
    // Opaque inside a margin of the texel box when the texels run along its
    // edges (not skewed) and nothing fades them; one more texel for the taps.
    const bool upright =
        (std::fabs(tsy) < 1e-3 && std::fabs(ttx) < 1e-3) || (std::fabs(tsx) < 1e-3 && std::fabs(tty) < 1e-3);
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

namespace {

// out[i] = in[i] (tinted unless Plain) over out[i], for count pixels.
template <bool Plain>
void blendRow(std::uint32_t* out, const std::uint32_t* in, int count, const Modulation& tint) {
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time in 16-bit lanes, the same arithmetic as over() and
    // modulate() for premultiplied pixels; groups wholly opaque or wholly clear
    // are copied or skipped.
    const __m128i zero = _mm_setzero_si128();
    const __m128i k255 = _mm_set1_epi16(255), k128 = _mm_set1_epi16(128);
    const auto m16 = [](std::uint32_t m) { return static_cast<short>(m); };
    const __m128i mod = _mm_set_epi16(m16(tint.a), m16(tint.r), m16(tint.g), m16(tint.b), m16(tint.a),
                                      m16(tint.r), m16(tint.g), m16(tint.b));
    const __m128i opaque = _mm_set1_epi32(255);
    auto blend = [&](__m128i src, __m128i dst) {
        if (!Plain) src = _mm_srli_epi16(_mm_mullo_epi16(src, mod), 8);
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
        __m128i m = _mm_add_epi16(_mm_mullo_epi16(dst, _mm_sub_epi16(k255, alpha)), k128);
        m = _mm_srli_epi16(_mm_add_epi16(m, _mm_srli_epi16(m, 8)), 8);
        return _mm_add_epi16(src, m);
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        if (Plain) {
            const int alphas = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(src, 24), opaque));
            if (alphas == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), src);
                continue;
            }
        }
        // Clear texels leave the target alone (also once tinted: a tint only lowers alpha).
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(src, 24), zero)) == 0xFFFF) continue;
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        const __m128i lo = blend(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
        const __m128i hi = blend(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < count; ++i) out[i] = over(out[i], Plain ? in[i] : modulate(in[i], tint));
}

}  // namespace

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
            blendRow<true>(out + a.x0, in + a.x0, a.width(), tint);
        } else {
            blendRow<false>(out + a.x0, in + a.x0, a.width(), tint);
        }
    }
}

void drawAffine(const PixelTarget& target, const IntRect& area, const AffineDraw& d) {
    const IntRect a = area.intersect(target.bounds());
    if (a.empty()) return;
    if (d.image && (d.texels.empty() ||
                    !d.texels.intersect({0, 0, d.image->width(), d.image->height()}).contains(d.texels)))
        return;  // a box outside the image would read past it
    const double sInverse = std::fabs(d.s.a) < 1e-12 ? 0 : 1 / d.s.a;
    const double tInverse = std::fabs(d.t.a) < 1e-12 ? 0 : 1 / d.t.a;
    const std::optional<Sampler> sampler = d.image ? std::optional<Sampler>(std::in_place, d) : std::nullopt;
    for (int y = a.y0; y < a.y1; ++y) {
        const double yc = y + 0.5;
        int xs = a.x0, xe = a.x1;
        limitSpan(d.s.a, sInverse, d.s.b * yc + d.s.c, xs, xe);
        limitSpan(d.t.a, tInverse, d.t.b * yc + d.t.c, xs, xe);
        if (xs >= xe) continue;
        std::uint32_t* row = target.row(y);
        if (d.image && d.tint.identity()) {
            drawImageSpan<true>(row, xs, xe, d, *sampler, yc);
        } else if (d.image) {
            drawImageSpan<false>(row, xs, xe, d, *sampler, yc);
        } else {
            for (int x = xs; x < xe; ++x) row[x] = over(row[x], d.color);
        }
    }
}

}  // namespace engine::sdl
