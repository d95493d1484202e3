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

// The usable area (without panels) of the screen that holds most of r; the
// first screen's when r is on none. Empty when no screen answers.
SDL_Rect usableAreaFor(const SDL_Rect& r, bool& onAScreen) {
    SDL_Rect best{0, 0, 0, 0};
    long long bestArea = -1;
    onAScreen = false;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds, common;
        if (SDL_GetDisplayUsableBounds(i, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) continue;
        const long long area =
            SDL_IntersectRect(&r, &bounds, &common) ? static_cast<long long>(common.w) * common.h : 0;
        if (area > 0) onAScreen = true;
        if (area > bestArea) {
            best = bounds;
            bestArea = area;
        }
    }
    return best;
}

// The place that puts [start, start + length) inside [low, low + room), as near to start as it can.
int clampInto(int start, int length, int low, int room) {
    return std::max(low, std::min(start, low + room - length));
}

// A place left on a screen that is gone would open the window out of sight,
// and a size larger than the screen past its edges. The frame's size is
// not known yet: keepOnScreen finishes the job once the window shows.
void fitToScreens(WindowPlacement& p) {
    bool onAScreen = false;
    const SDL_Rect area = usableAreaFor({p.x, p.y, p.width, p.height}, onAScreen);
    if (area.w <= 0 || area.h <= 0) return;
    p.width = std::min(p.width, area.w);
    p.height = std::min(p.height, area.h);
    if (!p.positioned) return;
    if (!onAScreen) {
        p.positioned = false;  // the window manager finds it a place
        return;
    }
    p.x = clampInto(p.x, p.width, area.x, area.w);
    p.y = clampInto(p.y, p.height, area.y, area.h);
}

// How long a new window waits for its frame before it takes there is none.
constexpr Uint64 kFrameWaitMs = 1000;

// The frame's widths around the window; zero where the window manager does not say.
void bordersOf(SDL_Window* window, int& top, int& left, int& bottom, int& right) {
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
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
    bool usable =
        SDL_GetNumVideoDisplays() > 0 && (name == "x11" || name == "wayland" || (chosen && *chosen));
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
    // The frame comes a moment later, when the window manager has framed the window.
    if (!p.fullscreen) impl->frameCheckUntil = SDL_GetTicks64() + kFrameWaitMs;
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

// SDL reports where the window's inside stands, while a window manager
// places a window by its frame (as it does the next start's request): the
// frame's corner is kept, or each start would move the window down by its
// title bar.
void Backend::Impl::notePlacement() {
    const Uint32 flags = SDL_GetWindowFlags(window);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (returning) {
        SDL_Rect screen{0, 0, 0, 0};
        SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &screen);
        if (w == screen.w && h == screen.h && (w != returning->width || h != returning->height))
            return;  // still the full screen's size: not the player's
        returning.reset();
    }
    int x = 0, y = 0, top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowPosition(window, &x, &y);
    bordersOf(window, top, left, bottom, right);
    placement.width = w;
    placement.height = h;
    placement.x = x - left;
    placement.y = y - top;
    placement.positioned = true;
}

void Backend::Impl::checkFrameOnce() {
    if (frameCheckUntil == 0) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    bordersOf(window, top, left, bottom, right);
    const bool framed = top || left || bottom || right;
    if (!framed && SDL_GetTicks64() < frameCheckUntil) return;
    frameCheckUntil = 0;
    if (!(SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED))) keepOnScreen();
}

void Backend::Impl::keepOnScreen() {
    int x = 0, y = 0, w = 0, h = 0, top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    bordersOf(window, top, left, bottom, right);
    const SDL_Rect outer{x - left, y - top, w + left + right, h + top + bottom};
    bool onAScreen = false;
    const SDL_Rect area = usableAreaFor(outer, onAScreen);
    if (area.w <= 0 || area.h <= 0) return;
    int minW = 0, minH = 0;
    SDL_GetWindowMinimumSize(window, &minW, &minH);
    const int fitW = std::max({1, minW, std::min(w, area.w - left - right)});
    const int fitH = std::max({1, minH, std::min(h, area.h - top - bottom)});
    if (fitW != w || fitH != h) SDL_SetWindowSize(window, fitW, fitH);
    const int fx = clampInto(outer.x, fitW + left + right, area.x, area.w);
    const int fy = clampInto(outer.y, fitH + top + bottom, area.y, area.h);
    if (fx != outer.x || fy != outer.y) SDL_SetWindowPosition(window, fx, fy);
}

void Backend::setFullscreen(bool on) {
    if (!impl_->window || on == isFullscreen()) return;
    if (on) {
        impl_->notePlacement();
        impl_->returning.reset();
        SDL_SetWindowFullscreen(impl_->window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(impl_->window, 0);
    // Without a window manager the window would keep the full screen's size.
    const WindowPlacement back = impl_->placement;
    impl_->returning = back;
    SDL_SetWindowSize(impl_->window, back.width, back.height);
    if (back.positioned) SDL_SetWindowPosition(impl_->window, back.x, back.y);
}

void Backend::bringToFront() {
    if (!impl_->window) return;
    if (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(impl_->window);
    SDL_ShowWindow(impl_->window);
    SDL_RaiseWindow(impl_->window);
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
