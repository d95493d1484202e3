// The picture a window shows while the scene is made: decoded and scaled on
// a thread of its own while SDL starts, so that the window's first frame is
// only a copy.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <future>
#include <system_error>
#include <thread>

#include "engine/sdl/backend.h"
#include "engine/sdl/backend_impl.h"
#include "engine/sdl/frame_renderer.h"
#include "engine/sdl/image_decode.h"
#include "engine/sdl/worker_pool.h"

namespace engine::sdl {

struct LaunchImage {
    std::future<std::unique_ptr<PixelImage>> ready;
};

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// An opaque image's words read as either 32-bit layout with red, green and
// blue in the same place: a window of the other one takes a plain copy.
Surface wrap(PixelImage& image, Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
    if (format != SDL_PIXELFORMAT_RGB888 || !image.opaque()) format = SDL_PIXELFORMAT_ARGB8888;
    Surface s(SDL_CreateRGBSurfaceWithFormatFrom(image.data(), image.width(), image.height(), 32,
                                                 image.width() * 4, format));
    if (s) SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_NONE);
    return s;
}

// The picture's middle, inside any frame round its edge, cut to the
// window's shape and stretched over it. Smoothed at half the size, then
// doubled: the picture is soft anyway, and a smooth stretch to the whole
// window costs several times more.
std::unique_ptr<PixelImage> coverWith(const std::string& path, int width, int height) {
    DecodedImage decoded = decodeImageFile(path);
    if (!decoded.image || width <= 0 || height <= 0) return nullptr;
    PixelImage& picture = *decoded.image;
    const int innerW = std::max(1, picture.width() - 2 * (picture.width() / 10));
    const int innerH = std::max(1, picture.height() - 2 * (picture.height() / 10));
    const double scale = std::max(static_cast<double>(width) / innerW, static_cast<double>(height) / innerH);
    const int w = std::clamp(static_cast<int>(width / scale), 1, innerW);
    const int h = std::clamp(static_cast<int>(height / scale), 1, innerH);
    const SDL_Rect from{(picture.width() - w) / 2, (picture.height() - h) / 2, w, h};

    PixelImage half(std::max(1, width / 2), std::max(1, height / 2));
    auto out = PixelImage::forOverwrite(width, height);
    Surface source = wrap(picture), halfSurface = wrap(half), outSurface = wrap(*out);
    if (!source || !halfSurface || !outSurface ||
        SDL_SoftStretchLinear(source.get(), &from, halfSurface.get(), nullptr) != 0 ||
        SDL_SoftStretch(halfSurface.get(), nullptr, outSurface.get(), nullptr) != 0)
        return nullptr;
    out->scanOpacity();
    return out;
}

}  // namespace

std::shared_ptr<LaunchImage> prepareLaunchImage(const std::string& path, int width, int height,
                                                std::function<void()> then) {
    auto image = std::make_shared<LaunchImage>();
    std::packaged_task<std::unique_ptr<PixelImage>()> task(
        [path, width, height] { return coverWith(path, width, height); });
    image->ready = task.get_future();
    try {
        std::thread([task = std::move(task), then = std::move(then)]() mutable {
            task();
            if (then) then();
        }).detach();
    } catch (const std::system_error&) {
        return nullptr;  // no thread to spare: the window waits for the table instead
    }
    return image;
}

bool Backend::showLaunchImage(LaunchImage& image) {
    Impl& m = *impl_;
    SDL_Surface* target = m.window ? m.target() : nullptr;
    if (!target || !image.ready.valid()) return false;
    std::unique_ptr<PixelImage> picture = image.ready.get();
    if (!picture) return false;
    if (picture->width() == target->w && picture->height() == target->h) {
        // The target's 32-bit words hold red, green and blue where the
        // picture's do. The window's memory is touched here for the first
        // time: bands on the tile threads share out its page faults.
        WorkerPool* pool = m.renderer ? m.renderer->workers() : nullptr;
        const int bands = pool ? pool->threads() + 1 : 1;
        const std::function<void(int)> copyBand = [&](int band) {
            const int y0 = target->h * band / bands, y1 = target->h * (band + 1) / bands;
            for (int y = y0; y < y1; ++y)
                std::memcpy(static_cast<std::uint8_t*>(target->pixels) +
                                static_cast<std::ptrdiff_t>(y) * target->pitch,
                            picture->row(y), static_cast<std::size_t>(target->w) * 4);
        };
        if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
        if (pool)
            pool->run(bands, copyBand);
        else
            copyBand(0);
        if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    } else {
        // Another size than expected (the window manager chose): stretched again, coarsely.
        Surface source = wrap(*picture, target->format->format);
        if (!source || SDL_BlitScaled(source.get(), nullptr, target, nullptr) != 0) return false;
    }
    SDL_Surface* shown = SDL_GetWindowSurface(m.window);
    if (shown && shown != target) SDL_BlitSurface(target, nullptr, shown, nullptr);
    SDL_UpdateWindowSurface(m.window);
    m.giveIcon();
    return true;
}

}  // namespace engine::sdl
