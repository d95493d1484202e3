// A real window on a virtual display: the picture shown while the scene is
// made covers the window, and opening the window leaves the environment that
// the game's children see as it was.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/sdl/backend.h"
#include "virtual_display.h"

using namespace engine;

namespace {

// A 40 x 40 picture in a white frame 4 pixels wide: red above, blue below.
std::string writeFramedPicture(const std::filesystem::path& dir) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool frame = x < 4 || y < 4 || x >= 36 || y >= 36;
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = frame || y < 20 ? 255 : 0;
            p[1] = frame ? 255 : 0;
            p[2] = frame || y >= 20 ? 255 : 0;
            p[3] = 255;
        }
    const std::string path = (dir / "thumb.png").string();
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

std::optional<std::string> env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

class LaunchImageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { display = new VirtualDisplay; }
    static void TearDownTestSuite() {
        delete display;
        display = nullptr;
    }
    void SetUp() override {
        if (display->name().empty()) GTEST_SKIP() << "no Xvfb to open a window on";
        setenv("DISPLAY", display->name().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        dir = std::filesystem::temp_directory_path() / ("launch_image_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
    static VirtualDisplay* display;
    std::filesystem::path dir;
};

VirtualDisplay* LaunchImageTest::display = nullptr;

}  // namespace

TEST_F(LaunchImageTest, ThePictureCoversTheWindowWithoutItsFrame) {
    const std::string picture = writeFramedPicture(dir);
    auto window = sdl::Backend::createWindow("launch", 320, 160);
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->showLaunchImage(picture));
    const int w = window->getWidth(), h = window->getHeight();
    // Wider than the picture: its middle band, red over blue, to every edge.
    for (int x : {0, w / 2, w - 1}) {
        const Color4B top = window->readPixel(x, 2), bottom = window->readPixel(x, h - 3);
        EXPECT_GT(top.r, 200) << "x " << x;
        EXPECT_LT(top.g, 60) << "x " << x << ": the white frame shows";
        EXPECT_GT(bottom.b, 200) << "x " << x;
        EXPECT_LT(bottom.g, 60) << "x " << x << ": the white frame shows";
    }
    EXPECT_FALSE(window->showLaunchImage((dir / "missing.png").string()));
    EXPECT_FALSE(window->showLaunchImage(dir.string())) << "a folder is no picture";
    window.reset();
    sdl::shutDown();
}

TEST_F(LaunchImageTest, OpeningTheWindowLeavesTheEnvironmentAsItWas) {
    unsetenv("XCOMPOSEFILE");
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    {
        auto window = sdl::Backend::createWindow("environment", 200, 100);
        ASSERT_TRUE(window);
        EXPECT_EQ(env("XCOMPOSEFILE"), std::nullopt);
        EXPECT_EQ(env("DBUS_SESSION_BUS_ADDRESS"), std::nullopt);
    }
    sdl::shutDown();
    setenv("XCOMPOSEFILE", "/home/player/.XCompose", 1);
    std::string why;
    ASSERT_TRUE(sdl::Backend::probeDisplay(why)) << why;
    EXPECT_EQ(env("XCOMPOSEFILE"), "/home/player/.XCompose");
    unsetenv("XCOMPOSEFILE");
    sdl::shutDown();
}
