// The desktop window: opening it, its size in pixels, fullscreen and where
// the player left it.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/sdl/backend.h"
#include "engine/sdl/backend_impl.h"
#include "engine/sdl/png_surface.h"
#include "engine/sdl/video_environment.h"

namespace engine::sdl {
namespace {

// Only the display servers the environment names are tried: SDL would
// otherwise try Wayland without one and its library complain on stderr.
void chooseVideoDriver() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) return;
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    const bool hasX11 = x11 && *x11, hasWayland = wayland && *wayland;
    if (hasX11 != hasWayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, hasX11 ? "x11" : "wayland");
}

// SDL's video, started in the quiet environment unless it runs already
// (then only counted): another thread may be making the scene by then.
int startVideo() {
    chooseVideoDriver();
    std::optional<QuietVideoEnvironment> quiet;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) quiet.emplace();
    return SDL_InitSubSystem(SDL_INIT_VIDEO);
}

// A place left on a screen that is gone would open the window out of sight,
// and a size larger than the screen past its edges.
void fitToScreens(WindowPlacement& p) {
    SDL_Rect usable{0, 0, 0, 0};
    bool seen = false;
    const SDL_Rect wanted{p.x, p.y, p.width, p.height};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(i, &bounds) != 0) continue;
        if (i == 0) usable = bounds;
        seen = seen || SDL_HasIntersection(&wanted, &bounds);
    }
    if (p.positioned && !seen) p.positioned = false;
    if (usable.w > 0 && usable.h > 0) {
        p.width = std::min(p.width, usable.w);
        p.height = std::min(p.height, usable.h);
    }
}

}  // namespace

void shutDown() { SDL_Quit(); }

bool Backend::probeDisplay(std::string& why) {
    if (startVideo() != 0) {
        const char* x11 = SDL_getenv("DISPLAY");
        why = std::string("cannot reach the display") + (x11 && *x11 ? std::string(" ") + x11 : "") + ": " +
              SDL_GetError();
        return false;
    }
    // Left to itself, SDL falls back to drivers that show nothing (a bare
    // console's framebuffer, offscreen); only a driver named by the player counts then.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    bool usable = SDL_GetNumVideoDisplays() > 0 && (name == "x11" || name == "wayland" || (chosen && *chosen));
    if (!usable) {
        why = "cannot reach the display server; SDL found only \"" + name + "\"";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // A display that answered stays open for the window (shutDown closes it):
    // starting SDL's video costs tens of milliseconds, and once is enough.
    return usable;
}

std::unique_ptr<Backend> Backend::createWindow(const std::string& title, int width, int height) {
    WindowOptions options;
    options.title = title;
    options.placement.width = width;
    options.placement.height = height;
    return createWindow(options);
}

std::unique_ptr<Backend> Backend::createWindow(const WindowOptions& options) {
    // Draw into the X11 shared-memory framebuffer, not through an OpenGL
    // emulation of it: a software GL stack alone costs more memory than the game.
    if (startVideo() != 0) {
        std::fprintf(stderr, "engine: no display: %s\n", SDL_GetError());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->videoStarted = true;
    if (!(impl->ttfStarted = Impl::startFonts())) return nullptr;
    WindowPlacement p = options.placement;
    fitToScreens(p);
    const int x = p.positioned ? p.x : SDL_WINDOWPOS_CENTERED;
    const int y = p.positioned ? p.y : SDL_WINDOWPOS_CENTERED;
    impl->window = SDL_CreateWindow(options.title.c_str(), x, y, p.width, p.height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!impl->window) {
        std::fprintf(stderr, "engine: cannot open a window: %s\n", SDL_GetError());
        return nullptr;
    }
    if (options.minWidth > 0 && options.minHeight > 0)
        SDL_SetWindowMinimumSize(impl->window, options.minWidth, options.minHeight);
    // Given after the first frame: reading it and sending it to the window
    // manager would hold that frame back by a millisecond or two.
    impl->pendingIcon = options.iconPath;
    impl->placement = p;
    impl->placement.fullscreen = false;
    if (p.fullscreen) SDL_SetWindowFullscreen(impl->window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowWindow(impl->window);
    impl->readWindowSize();
    if (!impl->target()) {
        std::fprintf(stderr, "engine: cannot draw into the window: %s\n", SDL_GetError());
        return nullptr;
    }
    Impl::makeRenderer(*impl);
    return std::unique_ptr<Backend>(new Backend(std::move(impl)));
}

void Backend::Impl::readWindowSize() {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    width = pw > 0 ? pw : w;
    height = ph > 0 ? ph : h;
    pixelsPerUnit = w > 0 && pw > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
    exposed = true;
}

void Backend::Impl::giveIcon() {
    if (pendingIcon.empty() || !window) return;
    const std::string path = std::move(pendingIcon);
    pendingIcon.clear();
    std::string why;
    if (SDL_Surface* icon = loadPngSurface(path, why)) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    } else {
        std::fprintf(stderr, "engine: no window icon from \"%s\": %s\n", path.c_str(), why.c_str());
    }
}

void Backend::Impl::notePlacement() {
    const Uint32 flags = SDL_GetWindowFlags(window);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    SDL_GetWindowSize(window, &placement.width, &placement.height);
    SDL_GetWindowPosition(window, &placement.x, &placement.y);
    placement.positioned = true;
}

void Backend::setFullscreen(bool on) {
    if (!impl_->window || on == isFullscreen()) return;
    if (on) impl_->notePlacement();
    SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Backend::setTitle(const std::string& title) {
    if (impl_->window) SDL_SetWindowTitle(impl_->window, title.c_str());
}

bool Backend::isFullscreen() const {
    return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

WindowPlacement Backend::getPlacement() const {
    if (!impl_->window) return {};
    if (!isFullscreen()) impl_->notePlacement();
    WindowPlacement p = impl_->placement;
    p.fullscreen = isFullscreen();
    return p;
}

}  // namespace engine::sdl
