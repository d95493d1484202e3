// The SDL2 floor: a bare SDL2 program drawing into the window's software
// framebuffer as the game does, with nothing of the game. It presents one
// frame, or with --shine the home screen's shine (17 small frames every
// 2.5 s), and sleeps in between until the window closes or SIGTERM.
#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "floor_frame.h"

namespace {

volatile std::sig_atomic_t stopped = 0;

void stop(int) { stopped = 1; }

}  // namespace

int main(int argc, char** argv) {
    const floorbench::Options o = floorbench::parseOptions(argc, argv);
    if (!o.ok) {
        std::fprintf(stderr, "usage: sdl_floor [--shine] [--size WxH]\n");
        return 2;
    }
    // The window's own framebuffer, not a GL renderer behind it; and the
    // start the game has (no input-method compose table, no session bus
    // unless there is one), so the two are measured alike.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    setenv("XCOMPOSEFILE", "/dev/null", 1);
    if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS"); !bus || !*bus)
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
        return 1;
    }
    std::signal(SIGTERM, stop);
    SDL_Window* window =
        SDL_CreateWindow("sdl floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, o.width, o.height, 0);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || surface->format->BytesPerPixel != 4) {
        std::fprintf(stderr, "sdl_floor: no 32-bit window surface: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_LockSurface(surface);
    auto* px = static_cast<std::uint32_t*>(surface->pixels);
    const int pitch = surface->pitch / 4;
    floorbench::drawBackdrop(px, pitch, surface->w, surface->h);
    SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window);

    Uint32 next = SDL_GetTicks() + floorbench::kShineWaitMs;
    int step = -1;  // the shine frame drawn last, -1 between shines
    while (!stopped) {
        const int wait = o.shine ? static_cast<int>(next - SDL_GetTicks()) : 200;
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, wait > 0 ? wait : 0)) {
            if (e.type == SDL_QUIT) break;
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED)
                SDL_UpdateWindowSurface(window);
            continue;
        }
        if (!o.shine || !SDL_TICKS_PASSED(SDL_GetTicks(), next)) continue;
        step = step + 1 < floorbench::kShineFrames ? step + 1 : -1;
        SDL_LockSurface(surface);
        floorbench::drawShine(px, pitch, step < 0 ? 0 : step);
        SDL_UnlockSurface(surface);
        const SDL_Rect r{floorbench::kShineX, floorbench::kShineY, floorbench::kShineW, floorbench::kShineH};
        SDL_UpdateWindowSurfaceRects(window, &r, 1);
        next += step < 0 ? floorbench::kShineWaitMs : floorbench::kShineFrameMs;
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
