// The icon reader and the screenshot writer, checked against SDL_image as an
// independent reader and writer of the same files.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/sdl/png_surface.h"

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Every pixel different; alpha sweeps 0..255 when the format has it.
Surface gradient(Uint32 format) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, 29, 17, 32, format));
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint32 px =
                SDL_MapRGBA(s->format, static_cast<Uint8>(x * 7 + y), static_cast<Uint8>(y * 5 + 3 * x),
                            static_cast<Uint8>(255 - x * 3), static_cast<Uint8>((x + y * 29) / 2));
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = px;
        }
    return s;
}

SDL_Color at(SDL_Surface* s, int x, int y) {
    Uint32 px = 0;
    std::memcpy(&px, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    SDL_Color c;
    SDL_GetRGBA(px, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

void expectSamePixels(SDL_Surface* want, SDL_Surface* got) {
    ASSERT_EQ(got->w, want->w);
    ASSERT_EQ(got->h, want->h);
    for (int y = 0; y < want->h; ++y)
        for (int x = 0; x < want->w; ++x) {
            const SDL_Color a = at(want, x, y), b = at(got, x, y);
            ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a) << "at " << x << "," << y;
        }
}

class PngSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("verdanell_png_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    std::filesystem::path dir_;
};

}  // namespace

// A window's surface has no alpha: its PNG has none either, and reads back
// opaque with the same colours; a surface with alpha keeps every level.
TEST_F(PngSurfaceTest, ScreenshotsReadBackAsTheyWereDrawn) {
    for (const Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        Surface drawn = gradient(format);
        std::string why;
        ASSERT_TRUE(engine::sdl::savePng(drawn.get(), path("shot.png"), why)) << why;
        Surface read(IMG_Load(path("shot.png").c_str()));
        ASSERT_TRUE(read) << SDL_GetError();
        EXPECT_EQ(read->format->Amask != 0, drawn->format->Amask != 0);
        expectSamePixels(drawn.get(), read.get());
    }
}

TEST_F(PngSurfaceTest, IconsReadWithStraightAlpha) {
    Surface drawn = gradient(SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(IMG_SavePNG(drawn.get(), path("icon.png").c_str()), 0) << SDL_GetError();
    std::string why;
    Surface read(engine::sdl::loadPngSurface(path("icon.png"), why));
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(read->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    expectSamePixels(drawn.get(), read.get());
}

// A write that cannot happen says why; a file that is no PNG, or is cut
// short, gives no surface and a reason.
TEST_F(PngSurfaceTest, FailuresSayWhy) {
    Surface drawn = gradient(SDL_PIXELFORMAT_RGB888);
    std::string why;
    EXPECT_FALSE(engine::sdl::savePng(drawn.get(), path("no/such/dir.png"), why));
    EXPECT_FALSE(why.empty());

    ASSERT_TRUE(engine::sdl::savePng(drawn.get(), path("kept.png"), why)) << why;

    std::ofstream(path("text.png")) << "not a picture";
    std::string full;
    {
        std::ifstream in(path("kept.png"), std::ios::binary);
        full.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::ofstream(path("cut.png"), std::ios::binary) << full.substr(0, full.size() / 2);
    for (const char* name : {"text.png", "cut.png", "missing.png"}) {
        SCOPED_TRACE(name);
        why.clear();
        EXPECT_EQ(engine::sdl::loadPngSurface(path(name), why), nullptr);
        EXPECT_FALSE(why.empty());
    }
}
