/*
 * Builds premultiplied ARGB images from SDL surfaces or raw RGBA bytes and keeps what is derived
 * from their pixels in step with them. allocate() picks the heap or mapped pages, then a writer
 * fills the rows and settles the opaque flag. An image shares its buffer with its snapshots, so
 * in-place changes are counted in the buffer itself. After such a change scanOpacity() or
 * setOpaque() must run: both go through pixelsChanged(), which drops the levels and margins that
 * level() and opaqueMargin() cache on demand.
 */
#include "engine/sdl/pixel_image.h"

#include <SDL.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

namespace engine::sdl {

namespace {

// Buffers from this size up get pages of their own.
constexpr std::size_t kMappedBytes = 256u << 10;

}  // namespace

void PixelRelease::operator()(std::uint32_t* p) const {
    if (mapped)
        munmap(p, bytes);
    else
        delete[] p;
}

PixelImage::Pixels PixelImage::allocate(std::size_t count, bool zeroed) {
    // At 4 bytes a pixel, 256 x 256 comes to 262144 bytes, exactly kMappedBytes, and is mapped;
    // 255 x 256 still comes from new[].
    const std::size_t bytes = count * sizeof(std::uint32_t);
    auto buffer = std::make_shared<PixelBuffer>();
    if (bytes >= kMappedBytes) {
        // Fresh anonymous pages read as zero.
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        // The deleter carries the length because munmap needs it; crop() lowers it after giving
        // pages back.
        buffer->pixels = {static_cast<std::uint32_t*>(p), PixelRelease{bytes, true}};
    } else {
        buffer->pixels = {zeroed ? new std::uint32_t[count]() : new std::uint32_t[count],
                          PixelRelease{bytes, false}};
    }
    return Pixels(std::move(buffer));
}

// Copies no pixels: it shares the buffer and notes its change count, which held() compares later.
// Without a buffer the snapshot stays empty and held() is false.
PixelSnapshot PixelImage::snapshot() const {
    PixelSnapshot s;
    if (!pixels_.buffer) return s;
    s.buffer_ = pixels_.buffer;
    s.changes_ = pixels_.buffer->changes;
    s.width_ = width_;
    s.height_ = height_;
    return s;
}

// Members initialise in declaration order, so width_ and height_ must stay declared before pixels_
// for count() to read them here.
PixelImage::PixelImage(int width, int height)
    : width_(width), height_(height), pixels_(allocate(count(), true)) {}

// The sides are not checked here, and opaque_ stays false until the writer has settled it.
std::unique_ptr<PixelImage> PixelImage::forOverwrite(int width, int height) {
    auto image = std::make_unique<PixelImage>();
    image->width_ = width;
    image->height_ = height;
    image->pixels_ = allocate(image->count(), false);
    return image;
}

std::unique_ptr<PixelImage> PixelImage::fromSurface(SDL_Surface* s) {
    if (!s || s->w <= 0 || s->h <= 0 || s->w > kMaxSide || s->h > kMaxSide) {
        if (s) SDL_SetError("image of %d x %d pixels is larger than %d on a side", s->w, s->h, kMaxSide);
        return nullptr;
    }
    // These bytes need no SDL conversion. The lock matters because an RLE surface has readable
    // pixels only while locked.
    if (s->format->format == SDL_PIXELFORMAT_RGBA32) {
        SDL_LockSurface(s);
        auto image = fromRgbaRows(static_cast<const std::uint8_t*>(s->pixels), s->pitch, s->w, s->h);
        SDL_UnlockSurface(s);
        return image;
    }
    auto image = forOverwrite(s->w, s->h);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return nullptr;
    SDL_LockSurface(argb);
    // ARGB8888 is a native 0xAARRGGBB word, the layout of PixelImage, whose rows are packed at w *
    // 4 bytes. The result is kept in rc so that the surface is freed on failure too.
    const int rc = SDL_PremultiplyAlpha(s->w, s->h, SDL_PIXELFORMAT_ARGB8888, argb->pixels, argb->pitch,
                                        SDL_PIXELFORMAT_ARGB8888, image->data(), s->w * 4);
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    if (rc != 0) return nullptr;
    image->scanOpacity();
    return image;
}

// What PNGs with alpha decode to: reordered and premultiplied in one pass
// (SDL takes two, and it shows on a start-up backdrop).
std::unique_ptr<PixelImage> PixelImage::fromRgbaRows(const std::uint8_t* rgba, int pitch, int width,
                                                     int height) {
    auto image = forOverwrite(width, height);
    bool opaque = true;
    for (int y = 0; y < height; ++y) {
        const auto* in = rgba + static_cast<std::ptrdiff_t>(y) * pitch;
        std::uint32_t* out = image->row(y);
        for (int x = 0; x < width; ++x, in += 4) {
            const std::uint32_t a = in[3];
            auto times = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            // Adding 127 before dividing rounds to nearest: c = 200 at a = 128 gives 25727 / 255 =
            // 100. A channel of 255 gives exactly a, so no colour exceeds its alpha.
            out[x] = (a << 24) | (times(in[0]) << 16) | (times(in[1]) << 8) | times(in[2]);
            opaque &= a == 255;
        }
    }
    image->opaque_ = opaque;
    return image;
}

// No SDL surface on the way: this runs on the decoding threads, where one
// would share SDL's cache of pixel formats. SDL guards that cache with a spin
// lock of its own, which ThreadSanitizer cannot see into (SDL is not built
// with it), so every first use of a format on another thread read as a race.
std::unique_ptr<PixelImage> PixelImage::fromRgba(const std::uint8_t* rgba, int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        SDL_SetError("image of %d x %d pixels is larger than %d on a side", width, height, kMaxSide);
        return nullptr;
    }
    return fromRgbaRows(rgba, width * 4, width, height);
}

std::uint64_t PixelImage::Serial::next() {
    // Images are made on decoding threads too.
    static std::atomic<std::uint64_t> last{0};
    // Relaxed order is enough, as only uniqueness counts. The first serial is 1, which leaves 0 to
    // mean no image.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// version_ moves the stamp on, while the buffer's own count tells snapshots, which cannot see the
// image. A default or moved-from image has no buffer to count in.
void PixelImage::pixelsChanged() {
    ++version_;
    if (pixels_.buffer) ++pixels_.buffer->changes;
    levels_.clear();
    margins_.clear();
}

void PixelImage::crop(const IntRect& r) {
    std::uint32_t* p = data();
    // Row y moves to y * width from (r.y0 + y) * width_ + r.x0, never later: in order, nothing is overwritten
    // unread.
    for (int y = 0; y < r.height(); ++y)
        std::memmove(p + static_cast<std::size_t>(y) * r.width(), row(r.y0 + y) + r.x0,
                     static_cast<std::size_t>(r.width()) * 4);
    width_ = r.width();
    height_ = r.height();
    PixelRelease& release = pixels_.buffer->pixels.get_deleter();
    if (release.mapped) {
        const long page = sysconf(_SC_PAGESIZE);
        // Rounds up to whole pages, since only those can be unmapped: with 4096-byte pages, a 100
        // x 100 crop needs 40000 bytes and keeps 40960.
        const std::size_t keep = (count() * 4 + page - 1) / page * page;
        if (page > 0 && keep > 0 && keep < release.bytes) {
            munmap(reinterpret_cast<char*>(p) + keep, release.bytes - keep);
            release.bytes = keep;
        }
    }
    // Part of an opaque image is opaque, so no scan is needed. Otherwise the crop may have cut
    // away the last transparent pixels, and only a scan can tell.
    const bool wasOpaque = opaque_;
    if (wasOpaque)
        setOpaque(true);
    else
        scanOpacity();
}

void PixelImage::scanOpacity() {
    pixelsChanged();
    // Alpha is the top byte, so one comparison tests it for 255 whatever the colour.
    opaque_ = std::all_of(data(), data() + count(), [](std::uint32_t p) { return p >= 0xFF000000u; });
}

void PixelImage::setOpaque(bool opaque) {
    pixelsChanged();
    opaque_ = opaque;
}

const PixelImage& PixelImage::level(int n) const {
    if (n <= 0) return *this;
    if (static_cast<int>(levels_.size()) >= n) return *levels_[n - 1];
    // Recursion fills levels_ in order, so the new level lands at index n - 1. A 1 x 1 image ends
    // the chain and is returned for deeper levels. The reference survives push_back because the
    // vector holds pointers.
    const PixelImage& up = level(n - 1);
    if (up.width_ == 1 && up.height_ == 1) return up;
    auto half = forOverwrite((up.width_ + 1) / 2, (up.height_ + 1) / 2);
    constexpr std::uint32_t kMask = 0x00FF00FF;
    for (int y = 0; y < half->height_; ++y) {
        const std::uint32_t* r0 = up.row(2 * y);
        // On an odd side the last row or column pairs with itself: 5 pixels halve to 3, the third
        // from column 4 twice.
        const std::uint32_t* r1 = up.row(std::min(2 * y + 1, up.height_ - 1));
        std::uint32_t* out = half->row(y);
        for (int x = 0; x < half->width_; ++x) {
            const int a = 2 * x, b = std::min(a + 1, up.width_ - 1);
            const std::uint32_t p[4] = {r0[a], r0[b], r1[a], r1[b]};
            // Each 16-bit lane sums four channels and the 2 for rounding, at most 1022, so nothing
            // carries into its neighbour. Values 255, 255, 0, 0 give 512 >> 2 = 128, and four 255s
            // stay 255, so an opaque image has opaque levels.
            std::uint32_t rb = 0x00020002, ag = 0x00020002;  // rounding
            for (std::uint32_t q : p) {
                rb += q & kMask;
                ag += (q >> 8) & kMask;
            }
            out[x] = ((rb >> 2) & kMask) | (((ag >> 2) & kMask) << 8);
        }
    }
    half->opaque_ = up.opaque_;
    levels_.push_back(std::move(half));
    return *levels_.back();
}

int PixelImage::opaqueMargin(const IntRect& r) const {
    for (const auto& [rect, margin] : margins_)
        if (rect == r) return margin;
    const IntRect box = r.intersect({0, 0, width_, height_});
    int margin = 0;
    if (box.empty() || box != r) {
        margin = -1;
    } else if (!opaque_) {
        // The deepest transparent pixel, counted from the nearest edge, sets the margin.
        int deepest = -1;
        for (int y = box.y0; y < box.y1; ++y) {
            const std::uint32_t* p = row(y);
            const int dy = std::min(y - box.y0, box.y1 - 1 - y);
            for (int x = box.x0; x < box.x1; ++x)
                if (p[x] < 0xFF000000u)
                    deepest = std::max(deepest, std::min({dy, x - box.x0, box.x1 - 1 - x}));
        }
        // Depth counts from 0 at the edge. In a 10 x 10 box, a deepest pixel at 2 gives margin 3
        // and leaves 4 x 4; one at 4 gives 5, which leaves nothing, hence -1.
        margin = deepest + 1;
        if (2 * margin >= std::min(box.width(), box.height())) margin = -1;
    }
    margins_.emplace_back(r, margin);
    return margin;
}

}  // namespace engine::sdl
