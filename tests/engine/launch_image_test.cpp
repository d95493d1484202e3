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
#include <utility>

#include "engine/sdl/backend.h"
#include "virtual_display.h"

using namespace engine;

namespace {

// A 40 x 40 picture in a white frame 4 pixels wide: red above, blue below.
std::string writeFramedPicture(const std::filesystem::path& dir) {
    // RGBA32 fixes the byte order in memory, so p[0] to p[3] are red, green, blue and alpha on any
    // machine.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool frame = x < 4 || y < 4 || x >= 36 || y >= 36;
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            // Inside the frame green stays 0, and in the white frame it is 255, so the green
            // channel alone tells whether the frame shows.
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

// Keeps unset apart from empty, and copies the value because a later setenv() may invalidate the
// pointer from getenv().
std::optional<std::string> env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

// All tests share one virtual display, started before the first and deleted after the last; each
// gets its own directory.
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
        // Either variable could steer SDL away from the X display set above.
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        dir = std::filesystem::temp_directory_path() / ("launch_image_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // TearDown also runs after a skip, when dir was never set.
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
    // Made for the window's size, and for another (the window manager chose).
    for (auto [w, h] : {std::pair{320, 160}, std::pair{200, 300}}) {
        // The window stays as it was opened, so the second image, 200 x 300, does not match it and
        // must still cover it.
        auto image = sdl::prepareLaunchImage(picture, w, h);
        ASSERT_TRUE(image);
        ASSERT_TRUE(window->showLaunchImage(*image)) << w << " x " << h;
        const int width = window->getWidth(), height = window->getHeight();
        // Wider than the picture: its middle band, red over blue, to every edge.
        for (int x : {0, width / 2, width - 1}) {
            // Here y counts down from the top: at height 160 these are rows 2 and 157, close
            // enough to the edges to catch a leftover frame.
            const Color4B top = window->readPixel(x, 2), bottom = window->readPixel(x, height - 3);
            // The limits are loose because scaling may blend neighbouring colours.
            EXPECT_GT(top.r, 200) << w << " x " << h << ", x " << x;
            EXPECT_LT(top.g, 60) << w << " x " << h << ", x " << x << ": the white frame shows";
            EXPECT_GT(bottom.b, 200) << w << " x " << h << ", x " << x;
            EXPECT_LT(bottom.g, 60) << w << " x " << h << ", x " << x << ": the white frame shows";
        }
    }
    // Neither a missing file nor a directory makes prepareLaunchImage() return null; the failure
    // comes out only when the image is shown.
    for (const std::string& unreadable : {(dir / "missing.png").string(), dir.string()}) {
        auto image = sdl::prepareLaunchImage(unreadable, 320, 160);
        ASSERT_TRUE(image);
        EXPECT_FALSE(window->showLaunchImage(*image)) << unreadable;
    }
    // The window is released before shutDown(), an order the next test keeps by means of a block.
    window.reset();
    sdl::shutDown();
}

TEST_F(LaunchImageTest, OpeningTheWindowLeavesTheEnvironmentAsItWas) {
    // Both start unset, so a value found while the window is open can only have been added since.
    unsetenv("XCOMPOSEFILE");
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    {
        auto window = sdl::Backend::createWindow("environment", 200, 100);
        ASSERT_TRUE(window);
        EXPECT_EQ(env("XCOMPOSEFILE"), std::nullopt);
        EXPECT_EQ(env("DBUS_SESSION_BUS_ADDRESS"), std::nullopt);
    }
    sdl::shutDown();
    // The opposite case: a value that was already set must come through the display probe
    // unchanged.
    setenv("XCOMPOSEFILE", "/home/player/.XCompose", 1);
    std::string why;
    ASSERT_TRUE(sdl::Backend::probeDisplay(why)) << why;
    EXPECT_EQ(env("XCOMPOSEFILE"), "/home/player/.XCompose");
    // The environment belongs to the whole process, so the value would otherwise reach later
    // tests.
    unsetenv("XCOMPOSEFILE");
    sdl::shutDown();
}
