#include "engine/sdl/backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/director.h"
#include "engine/scroll_view.h"
#include "engine/sdl/backend_impl.h"
#include "engine/sdl/png_surface.h"

namespace engine::sdl {
namespace {

// Backends that started SDL_ttf and have not stopped it yet; the first one starts the library and
// the last one quits it.
int ttfUsers = 0;

bool startTtf() {
    if (ttfUsers == 0 && TTF_Init() != 0) {
        std::fprintf(stderr, "engine: TrueType rendering unavailable: %s\n", TTF_GetError());
        return false;
    }
    // Counted only on success, so a failed start must not be paired with stopTtf.
    ++ttfUsers;
    return true;
}

void stopTtf() {
    if (--ttfUsers == 0) TTF_Quit();
}

// Threads that draw tiles besides the caller: a frame is a few milliseconds
// of pixel work that splits evenly, but the machine is shared with the sound
// engine and others, so only a few.
int tileWorkers() {
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown, which gives no extra threads,
    // as one core does. Two cores give 1 and eight give 3.
    return cores <= 1 ? 0 : static_cast<int>(std::min(cores - 1, 3u));
}

}  // namespace

bool Backend::Impl::startFonts() { return startTtf(); }

void Backend::Impl::makeRenderer(Backend::Impl& impl) {
    impl.renderer = std::make_unique<FrameRenderer>(tileWorkers());
    impl.textures = std::make_unique<TextureStore>();
    impl.texts = std::make_unique<TextStore>();
}

namespace {

bool drawsInto(const SDL_Surface* s) {
    // 32-bit with the channels where the rasterizer puts them; alpha may be unused.
    return s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888;
}

}  // namespace

Backend::Impl::~Impl() {
    // The renderer and stores are released by hand because member destructors would run only after
    // this body, when SDL_ttf may have quit already.
    renderer.reset();
    texts.reset();
    textures.reset();
    if (surface) SDL_FreeSurface(surface);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Set only by a successful start, so a half-built backend does not lower the count for others.
    if (ttfStarted) stopTtf();
}

// With a height of 600, a press at y = 150 from the top reaches the dispatcher as y = 450.
// Cancelled ignores the position.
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

// Returns the surface to draw on: the memory surface offscreen, the window's own surface when its
// format fits, or else a memory surface of the window's size that present converts. Null when SDL
// cannot supply one, so callers check. The window's surface is fetched anew on each call because
// SDL replaces it when the window changes size.
SDL_Surface* Backend::Impl::target() {
    if (!window) return surface;
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    if (!shown || drawsInto(shown)) return shown;
    if (!surface || surface->w != shown->w || surface->h != shown->h) {
        if (surface) SDL_FreeSurface(surface);
        surface = SDL_CreateRGBSurfaceWithFormat(0, shown->w, shown->h, 32, SDL_PIXELFORMAT_ARGB8888);
        // Blits from this surface must copy its pixels as they are, not blend them by alpha over
        // what the window showed before.
        if (surface) SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    }
    return surface;
}

Backend::Backend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Backend::~Backend() = default;

std::unique_ptr<Backend> Backend::createOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    auto impl = std::make_unique<Impl>();
    // On the early returns below, the Impl destructor undoes whatever had been started by then.
    if (!(impl->ttfStarted = startTtf())) return nullptr;
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!impl->surface) {
        std::fprintf(stderr, "engine: cannot draw offscreen: %s\n", SDL_GetError());
        return nullptr;
    }
    Impl::makeRenderer(*impl);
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
    // The new surface is made before the old one is freed, so a failure leaves the backend with
    // its old size and picture.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        std::fprintf(stderr, "engine: cannot draw offscreen at %d x %d: %s\n", width, height, SDL_GetError());
        return;
    }
    SDL_FreeSurface(impl_->surface);
    impl_->surface = s;
    impl_->width = width;
    impl_->height = height;
    // The new surface holds no earlier frame, so the next draw must not keep any tiles.
    impl_->exposed = true;
}

namespace {

// The keys the host gives a meaning, besides the letters.
struct NamedKey {
    SDL_Keycode key;
    const char* name;
};
constexpr NamedKey kNamedKeys[] = {
    {SDLK_ESCAPE, "escape"}, {SDLK_AC_BACK, "escape"},  // a device's back key
    {SDLK_RETURN, "enter"},  {SDLK_KP_ENTER, "enter"}, {SDLK_SPACE, "space"},       {SDLK_TAB, "tab"},
    {SDLK_UP, "up"},         {SDLK_DOWN, "down"},      {SDLK_LEFT, "left"},         {SDLK_RIGHT, "right"},
    {SDLK_F11, "f11"},       {SDLK_PAGEUP, "pageup"},  {SDLK_PAGEDOWN, "pagedown"}, {SDLK_HOME, "home"},
    {SDLK_END, "end"},
};

// Empty for a key without a meaning.
std::string keyName(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>(key));
    for (const NamedKey& k : kNamedKeys)
        if (k.key == key) return k.name;
    return {};
}

}  // namespace

std::vector<std::string> keyNames() {
    std::vector<std::string> names;
    for (char c = 'a'; c <= 'z'; ++c) names.emplace_back(1, c);
    for (const NamedKey& k : kNamedKeys)
        if (std::find(names.begin(), names.end(), k.name) == names.end()) names.emplace_back(k.name);
    return names;
}

std::vector<HostEvent> Backend::pollEvents() {
    std::vector<HostEvent> out;
    if (!impl_->window) return out;
    Impl& m = *impl_;
    // Pointer positions come in window-manager units; the scene is in pixels.
    auto px = [&m](Sint32 v) { return static_cast<float>(v) * m.pixelsPerUnit; };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: out.push_back({HostEventType::Quit}); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE: out.push_back({HostEventType::Quit}); break;
            case SDL_WINDOWEVENT_MINIMIZED:
                if (!m.minimized) out.push_back({HostEventType::Minimized});
                m.minimized = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                // Restoring from maximised is no return from the background.
                if (m.minimized) out.push_back({HostEventType::Restored});
                m.minimized = false;
                m.exposed = true;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                m.readWindowSize();
                m.notePlacement();
                out.push_back({HostEventType::Resized, m.width, m.height});
                break;
            case SDL_WINDOWEVENT_MOVED: m.notePlacement(); break;
            case SDL_WINDOWEVENT_LEAVE: out.push_back({HostEventType::PointerLeft}); break;
            case SDL_WINDOWEVENT_EXPOSED:
                m.exposed = true;
                out.push_back({HostEventType::Exposed});
                break;
            default: break;
            }
            break;
        case SDL_KEYDOWN: {
            HostEvent key{HostEventType::Key};
            key.key.name = keyName(e.key.keysym.sym);
            if (key.key.name.empty()) break;
            key.key.ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
            key.key.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
            key.key.repeat = e.key.repeat != 0;
            out.push_back(key);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && !m.mouseDown) {
                // A touch the keyboard holds is cancelled by this one; the host hears of it.
                m.mouseDown = true;
                if (m.pressHook) m.pressHook(px(e.button.x), px(e.button.y));
                m.dispatchTouch(TouchPhase::Began, px(e.button.x), px(e.button.y));
                out.push_back({HostEventType::PointerPressed});
            }
            break;
        case SDL_MOUSEMOTION:
            if (m.mouseDown) {
                m.dispatchTouch(TouchPhase::Moved, px(e.motion.x), px(e.motion.y));
                out.push_back({HostEventType::SceneInput});
            } else {
                HostEvent moved{HostEventType::PointerMoved};
                moved.x = px(e.motion.x);
                moved.y = px(e.motion.y);
                out.push_back(moved);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && m.mouseDown) {
                m.mouseDown = false;
                m.dispatchTouch(TouchPhase::Ended, px(e.button.x), px(e.button.y));
                out.push_back({HostEventType::SceneInput});
            }
            break;
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            injectScroll(px(mx), px(my), e.wheel.preciseY);
            out.push_back({HostEventType::SceneInput});
            break;
        }
        default: break;
        }
    }
    m.checkFrameOnce();
    return out;
}

bool Backend::waitEvents(int timeoutMs) {
    if (!impl_->window) {
        Impl& m = *impl_;
        std::unique_lock<std::mutex> hold(m.wakeLock);
        const bool woken = m.wakeSignal.wait_for(
            hold, std::chrono::milliseconds(timeoutMs < 0 ? 1000 : timeoutMs), [&m] { return m.woken; });
        m.woken = false;
        return woken;
    }
    // With no event to fill in, SDL leaves the one it found in the queue.
    return (timeoutMs < 0 ? SDL_WaitEvent(nullptr) : SDL_WaitEventTimeout(nullptr, timeoutMs)) == 1;
}

void Backend::wake() {
    if (impl_->window) {
        // An event of no meaning: pollEvents passes over it.
        SDL_Event nothing{};
        nothing.type = SDL_USEREVENT;
        SDL_PushEvent(&nothing);
        return;
    }
    {
        std::lock_guard<std::mutex> hold(impl_->wakeLock);
        impl_->woken = true;
    }
    impl_->wakeSignal.notify_one();
}

void Backend::injectTouch(TouchPhase phase, float x, float y) { impl_->dispatchTouch(phase, x, y); }

void Backend::setPressHook(std::function<void(float x, float y)> hook) { impl_->pressHook = std::move(hook); }

void Backend::injectScroll(float x, float y, float dy) {
    // Wheel up shows what lies above: the content moves down.
    Director::getInstance().getEventDispatcher().scroll({x, static_cast<float>(impl_->height) - y},
                                                        -dy * ScrollView::kLinePoints);
}

void Backend::drawScene() { impl_->draw(true); }

void Backend::atRest() {
    // The last frame's commands name pixels by where they were in the images.
    impl_->drawnNodesValid = false;
    if (impl_->textures) impl_->textures->keepShownParts();
    if (impl_->texts && impl_->frame > 0) impl_->texts->letGoOfUndrawn(impl_->frame - 1);
}

namespace {

// The pixels each wished texture is drawn from now.
std::vector<ImageStamp> imagesOf(const std::vector<DecodeWish>& wishes) {
    std::vector<ImageStamp> out;
    out.reserve(wishes.size());
    for (const DecodeWish& w : wishes) {
        const auto* h = dynamic_cast<const TextureHandle*>(w.texture->backendData.get());
        out.push_back(h && h->image ? h->image->stamp() : ImageStamp{});
    }
    return out;
}

}  // namespace

bool Backend::Impl::drawAgain(const std::vector<Ref<Node>>& redrawn, const PixelTarget& pixels) {
    if (!drawnNodesValid || redrawn.empty()) return false;
    // Held by the list until the frame is drawn.
    std::vector<Node*> again(drawnNodes.size(), nullptr);
    for (const Ref<Node>& n : redrawn) {
        auto it = std::find_if(drawnNodes.begin(), drawnNodes.end(),
                               [&](const NodeDraw& d) { return d.node == n.get(); });
        if (it == drawnNodes.end()) return false;  // not drawn last time: where it goes is not known
        again[static_cast<std::size_t>(it - drawnNodes.begin())] = n.get();
    }
    // The last frame's commands, each node's in place, those of the nodes
    // redrawn made anew. What they draw from lives on: the stores let go
    // only of what a whole frame did not draw, and no whole frame came since.
    const std::vector<DrawCommand>& last = renderer->lastCommands();  // begin() leaves them
    renderer->begin(pixels, true);
    DecodeProbe probe(pixels.width, pixels.height);
    SdlCanvas canvas(*renderer, *textures, *texts, pixels.width, pixels.height, frame, &probe);
    std::vector<NodeDraw> records = drawnNodes;
    std::size_t cursor = 0;
    auto copyUpTo = [&](std::size_t end) {
        for (; cursor < end; ++cursor) renderer->add(last[cursor]);
    };
    for (std::size_t k = 0; k < records.size(); ++k) {
        NodeDraw& r = records[k];
        copyUpTo(r.first);
        const std::size_t first = renderer->commandCount();
        if (again[k]) {
            canvas.drawAgain(*again[k], r);
            cursor = r.first + r.count;
        } else {
            copyUpTo(r.first + r.count);
        }
        r.first = first;
        r.count = renderer->commandCount() - first;
    }
    copyUpTo(last.size());
    // A texture to decode, or drawn past the part of it kept: the whole frame decides.
    if (canvas.skipped() || !textures->noteShown(probe.wishes(), frame)) return false;
    drawnNodes = std::move(records);
    return true;
}

void Backend::Impl::draw(bool whole, const std::vector<Ref<Node>>* redrawn) {
    SDL_Surface* s = target();
    if (!s) return;
    SDL_LockSurface(s);
    const PixelTarget pixels{static_cast<std::uint32_t*>(s->pixels), s->pitch / 4, s->w, s->h};
    // Tiles whose draws are those of the last frame keep its pixels, unless
    // something else may have touched them.
    const bool keep = !whole && !exposed;
    if (keep && redrawn && drawAgain(*redrawn, pixels)) {
        // Nothing else was walked, so nothing else was drawn: the stores
        // judge what is still in use at the next whole frame.
        renderer->finish();
        SDL_UnlockSurface(s);
        ++frame;
        if (window) present(s);
        return;
    }
    drawnNodes.clear();
    drawnNodesValid = false;
    renderer->begin(pixels, keep);
    renderer->add(DrawCommand::fill(pixels.bounds(), {0, 0, 0, 255}));
    if (Scene* scene = Director::getInstance().getRunningScene()) {
        // The draw notes the form each texture is wanted in, and leaves out
        // those not decoded yet: a first frame needs several large images,
        // decoded side by side rather than in turn as the draw reaches them.
        // A frame that decoded anything, or dropped pixels it drew from, is
        // drawn again.
        DecodeProbe probe(s->w, s->h);
        SdlCanvas canvas(*renderer, *textures, *texts, s->w, s->h, frame, &probe);
        canvas.recordNodes(&drawnNodes);
        scene->visit(canvas, Affine::identity(), 1.0f);
        drawnNodesValid = !canvas.nestedDraws();
        const std::vector<DecodeWish> wishes = probe.wishes();
        const std::vector<ImageStamp> drawn = imagesOf(wishes);
        textures->decodeAll(wishes, renderer->workers(), frame);
        if (canvas.skipped() || imagesOf(wishes) != drawn) {
            renderer->begin(pixels, keep);
            renderer->add(DrawCommand::fill(pixels.bounds(), {0, 0, 0, 255}));
            SdlCanvas again(*renderer, *textures, *texts, s->w, s->h, frame);
            drawnNodes.clear();
            again.recordNodes(&drawnNodes);
            scene->visit(again, Affine::identity(), 1.0f);
            drawnNodesValid = !again.nestedDraws();
        }
    }
    renderer->finish();
    SDL_UnlockSurface(s);
    textures->endFrame(frame);
    texts->endFrame(frame);
    ++frame;
    if (window) present(s);
    exposed = false;
}

// Shows the finished frame. When drawn is the window's own surface, SDL only needs the changed
// rectangles; otherwise they are first copied across, which also converts the format.
void Backend::Impl::present(SDL_Surface* drawn) {
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    if (!shown) return;
    const std::vector<IntRect>& areas = renderer->drawnAreas();
    if (areas.empty()) return;  // nothing changed on screen
    std::vector<SDL_Rect> rects;
    rects.reserve(areas.size());
    for (const IntRect& a : areas) rects.push_back({a.x0, a.y0, a.width(), a.height()});
    if (shown != drawn) {
        // A copy in the window's format: it holds the last frame only if it is the same surface.
        const bool whole = shown != lastShown || shown->w != drawn->w || shown->h != drawn->h;
        lastShown = shown;
        // A surface that is new, or of another size, does not hold the last frame outside the
        // changed areas, so all of it is copied.
        if (whole) {
            SDL_BlitSurface(drawn, nullptr, shown, nullptr);
            SDL_UpdateWindowSurface(window);
            return;
        }
        // Source and destination share one rectangle because the surfaces have the same size here.
        // The loop copies r because SDL writes the clipped result back into the destination
        // rectangle.
        for (SDL_Rect r : rects) SDL_BlitSurface(drawn, &r, shown, &r);
    }
    SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
}

bool Backend::render(bool force) {
    const Director::SceneChange change = Director::getInstance().takeSceneChange();
    if (!change.any() && !force && !impl_->exposed) return false;
    if (impl_->minimized && !force) {
        impl_->drawnNodesValid = false;  // the change is not in the last frame's commands
        return false;
    }
    impl_->draw(force, change.whole ? nullptr : &change.redrawn);
    impl_->giveIcon();
    return true;
}

std::vector<PixelBox> Backend::getLastDrawnAreas() const {
    std::vector<PixelBox> out;
    // A backend that has no renderer has drawn nothing, so the list is empty.
    if (!impl_->renderer) return out;
    for (const IntRect& a : impl_->renderer->drawnAreas()) out.push_back({a.x0, a.y0, a.width(), a.height()});
    return out;
}

bool Backend::saveScreenshot(const std::string& path) {
    std::string why;
    const bool ok = savePng(impl_->target(), path, why);
    if (!ok) std::fprintf(stderr, "engine: cannot write screenshot \"%s\": %s\n", path.c_str(), why.c_str());
    return ok;
}

Color4B Backend::readPixel(int x, int y) const {
    SDL_Surface* s = impl_->target();
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {0, 0, 0, 0};
    SDL_LockSurface(s);
    const Uint32 px =
        static_cast<const Uint32*>(s->pixels)[static_cast<std::ptrdiff_t>(y) * (s->pitch / 4) + x];
    SDL_UnlockSurface(s);
    Color4B c;
    SDL_GetRGBA(px, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

std::size_t Backend::getTextureCount() const { return impl_->textures ? impl_->textures->count() : 0; }
std::size_t Backend::getCachedTextCount() const { return impl_->texts ? impl_->texts->count() : 0; }

}  // namespace engine::sdl
