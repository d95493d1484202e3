#include "engine/sdl/backend.h"

#include <SDL_image.h>

#include <cstdio>

#include "engine/director.h"
#include "engine/sdl/backend_impl.h"

namespace engine::sdl {
namespace {

int ttfUsers = 0;

bool startTtf() {
    if (ttfUsers == 0 && TTF_Init() != 0) {
        std::fprintf(stderr, "engine: TrueType rendering unavailable: %s\n", TTF_GetError());
        return false;
    }
    ++ttfUsers;
    return true;
}

void stopTtf() {
    if (--ttfUsers == 0) TTF_Quit();
}

bool makeRenderer(Backend::Impl& impl) {
    if (impl.window) impl.renderer = SDL_CreateRenderer(impl.window, -1, SDL_RENDERER_SOFTWARE);
    else impl.renderer = SDL_CreateSoftwareRenderer(impl.surface);
    if (!impl.renderer) return false;
    impl.textures = std::make_unique<TextureStore>(impl.renderer);
    impl.texts = std::make_unique<TextStore>(impl.renderer);
    return true;
}

}  // namespace

Backend::Impl::~Impl() {
    texts.reset();
    textures.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (ttfStarted) stopTtf();
}

void Backend::Impl::dispatchTouch(TouchPhase phase, float x, float y) {
    // Window pixels, origin top left -> engine points, origin bottom left.
    const Vec2 p(x, static_cast<float>(height) - y);
    EventDispatcher& d = Director::getInstance().getEventDispatcher();
    switch (phase) {
    case TouchPhase::Began: d.touchBegan(p); break;
    case TouchPhase::Moved: d.touchMoved(p); break;
    case TouchPhase::Ended: d.touchEnded(p); break;
    case TouchPhase::Cancelled: d.touchCancelled(); break;
    }
}

Backend::Backend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Backend::~Backend() = default;

std::unique_ptr<Backend> Backend::createWindow(const std::string& title, int width, int height) {
    // Draw into the X11 shared-memory framebuffer, not through an OpenGL
    // emulation of it: a software GL stack alone costs more memory than the game.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "engine: no display: %s\n", SDL_GetError());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->videoStarted = true;
    if (!(impl->ttfStarted = startTtf())) return nullptr;
    impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!impl->window || !makeRenderer(*impl)) {
        std::fprintf(stderr, "engine: cannot open a window: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_GetWindowSize(impl->window, &impl->width, &impl->height);
    return std::unique_ptr<Backend>(new Backend(std::move(impl)));
}

std::unique_ptr<Backend> Backend::createOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    auto impl = std::make_unique<Impl>();
    if (!(impl->ttfStarted = startTtf())) return nullptr;
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!impl->surface || !makeRenderer(*impl)) {
        std::fprintf(stderr, "engine: cannot draw offscreen: %s\n", SDL_GetError());
        return nullptr;
    }
    impl->width = width;
    impl->height = height;
    return std::unique_ptr<Backend>(new Backend(std::move(impl)));
}

bool Backend::isOffscreen() const { return impl_->window == nullptr; }
int Backend::getWidth() const { return impl_->width; }
int Backend::getHeight() const { return impl_->height; }

void Backend::resize(int width, int height) {
    if (impl_->window || width <= 0 || height <= 0) return;
    if (width == impl_->width && height == impl_->height) return;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    // A software renderer belongs to its surface: start both afresh.
    impl_->texts.reset();
    impl_->textures.reset();
    SDL_DestroyRenderer(impl_->renderer);
    SDL_FreeSurface(impl_->surface);
    impl_->surface = s;
    impl_->width = width;
    impl_->height = height;
    if (!makeRenderer(*impl_)) std::fprintf(stderr, "engine: cannot draw offscreen: %s\n", SDL_GetError());
    impl_->exposed = true;
}

std::vector<HostEvent> Backend::pollEvents() {
    std::vector<HostEvent> out;
    if (!impl_->window) return out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: out.push_back({HostEventType::Quit}); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE: out.push_back({HostEventType::Quit}); break;
            case SDL_WINDOWEVENT_MINIMIZED:
                if (!impl_->minimized) out.push_back({HostEventType::Minimized});
                impl_->minimized = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                // Restoring from maximised is no return from the background.
                if (impl_->minimized) out.push_back({HostEventType::Restored});
                impl_->minimized = false;
                impl_->exposed = true;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                impl_->width = e.window.data1;
                impl_->height = e.window.data2;
                impl_->exposed = true;
                out.push_back({HostEventType::Resized, e.window.data1, e.window.data2});
                break;
            case SDL_WINDOWEVENT_EXPOSED: impl_->exposed = true; break;
            default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && !impl_->mouseDown) {
                impl_->mouseDown = true;
                impl_->dispatchTouch(TouchPhase::Began, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (impl_->mouseDown)
                impl_->dispatchTouch(TouchPhase::Moved, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && impl_->mouseDown) {
                impl_->mouseDown = false;
                impl_->dispatchTouch(TouchPhase::Ended, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            }
            break;
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            injectScroll(static_cast<float>(mx), static_cast<float>(my), e.wheel.preciseY);
            break;
        }
        default: break;
        }
    }
    return out;
}

void Backend::injectTouch(TouchPhase phase, float x, float y) { impl_->dispatchTouch(phase, x, y); }

void Backend::injectScroll(float x, float y, float dy) {
    constexpr float kPointsPerWheelStep = 40;
    // Wheel up shows what lies above: the content moves down.
    Director::getInstance().getEventDispatcher().scroll({x, static_cast<float>(impl_->height) - y},
                                                        -dy * kPointsPerWheelStep);
}

void Backend::drawScene() {
    Impl& m = *impl_;
    if (!m.renderer) return;
    int w = m.width, h = m.height;
    SDL_GetRendererOutputSize(m.renderer, &w, &h);
    SDL_RenderSetClipRect(m.renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
    SDL_RenderClear(m.renderer);
    if (Scene* scene = Director::getInstance().getRunningScene()) {
        SdlCanvas canvas(m.renderer, *m.textures, *m.texts, w, h, m.frame);
        scene->visit(canvas, Affine::identity(), 1.0f);
    }
    SDL_RenderSetClipRect(m.renderer, nullptr);
    m.textures->endFrame(m.frame);
    m.texts->endFrame(m.frame);
    ++m.frame;
    if (m.window) SDL_RenderPresent(m.renderer);
    else SDL_RenderFlush(m.renderer);
    m.exposed = false;
}

bool Backend::render(bool force) {
    const bool changed = Director::getInstance().takeSceneChanged();
    if (!changed && !force && !impl_->exposed) return false;
    if (impl_->minimized && !force) return false;
    drawScene();
    return true;
}

bool Backend::saveScreenshot(const std::string& path) {
    Impl& m = *impl_;
    int w = m.width, h = m.height;
    SDL_GetRendererOutputSize(m.renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = shot && SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (ok) ok = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) std::fprintf(stderr, "engine: cannot write screenshot \"%s\": %s\n", path.c_str(), SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

Color4B Backend::readPixel(int x, int y) const {
    Uint32 px = 0;
    const SDL_Rect r{x, y, 1, 1};
    if (SDL_RenderReadPixels(impl_->renderer, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4) != 0) return {0, 0, 0, 0};
    return {static_cast<std::uint8_t>(px >> 16), static_cast<std::uint8_t>(px >> 8), static_cast<std::uint8_t>(px),
            static_cast<std::uint8_t>(px >> 24)};
}

std::size_t Backend::getTextureCount() const { return impl_->textures ? impl_->textures->count() : 0; }
std::size_t Backend::getCachedTextCount() const { return impl_->texts ? impl_->texts->count() : 0; }

}  // namespace engine::sdl
