#pragma once
// What both floor programs present: one full frame, then (with --shine) a
// small animation of 17 frames every 2.5 s, as the home screen's button shine.
#include <cstdint>
#include <cstdio>
#include <string>

namespace floorbench {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kShineFrames = 17;
constexpr int kShineFrameMs = 60;
constexpr int kShineWaitMs = 1500;  // between the end of one shine and the next
constexpr int kShineX = 220, kShineY = 480, kShineW = 200, kShineH = 80;

// Options: --shine, --size WxH.
struct Options {
    bool shine = false;
    int width = kWidth, height = kHeight;
    bool ok = true;
};

inline Options parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--shine")
            o.shine = true;
        else if (a == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &o.width, &o.height) != 2 || o.width < kShineX + kShineW ||
                o.height < kShineY + kShineH || o.width > 8192 || o.height > 8192)
                o.ok = false;
        } else
            o.ok = false;
    }
    return o;
}

// A gradient backdrop, in 32-bit XRGB rows of pitch pixels.
inline void drawBackdrop(std::uint32_t* px, int pitch, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[static_cast<std::ptrdiff_t>(y) * pitch + x] =
                0xff000000u | (static_cast<std::uint32_t>(20 + x * 40 / w) << 16) |
                (static_cast<std::uint32_t>(90 + y * 60 / h) << 8) | 40u;
}

// Shine frame `step` of kShineFrames: a bright band sweeping the button.
inline void drawShine(std::uint32_t* px, int pitch, int step) {
    const int band = step * (kShineW + 40) / kShineFrames - 20;
    for (int y = kShineY; y < kShineY + kShineH; ++y)
        for (int x = kShineX; x < kShineX + kShineW; ++x) {
            const int d = x - kShineX - band - (y - kShineY) / 2;
            const std::uint32_t c = d >= 0 && d < 20 ? 0xfff8f0c0u : 0xffc08020u;
            px[static_cast<std::ptrdiff_t>(y) * pitch + x] = c;
        }
}

}  // namespace floorbench
