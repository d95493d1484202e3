#pragma once
// Internal to the SDL backend: images in the form the rasterizer draws.
#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Surface;

namespace engine::sdl {

// Pixel box, x0/y0 inclusive, x1/y1 exclusive.
struct IntRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    IntRect intersect(const IntRect& o) const {
        return {x0 > o.x0 ? x0 : o.x0, y0 > o.y0 ? y0 : o.y0, x1 < o.x1 ? x1 : o.x1, y1 < o.y1 ? y1 : o.y1};
    }
    // The box holding both (an empty one adds nothing).
    IntRect united(const IntRect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {x0 < o.x0 ? x0 : o.x0, y0 < o.y0 ? y0 : o.y0, x1 > o.x1 ? x1 : o.x1, y1 > o.y1 ? y1 : o.y1};
    }
    bool contains(const IntRect& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
    bool operator==(const IntRect&) const = default;
};

// Which pixels an image holds: its serial, never given to another image (an
// address may be, once the image is freed), and how often they changed since.
struct ImageStamp {
    std::uint64_t serial = 0;  // 0: no image
    std::uint64_t version = 0;
    bool operator==(const ImageStamp&) const = default;
};

// Frees pixel buffers. Large ones are mapped straight from the system and
// unmapped when freed: from malloc, a freed backdrop could stay resident
// behind live blocks, and theme after theme would add to the peak.
struct PixelRelease {
    std::size_t bytes = 0;
    bool mapped = false;  // pages of its own, else from new[]
    void operator()(std::uint32_t* p) const;
};

// An image's pixel buffer, shared with the snapshots taken of it.
struct PixelBuffer {
    std::unique_ptr<std::uint32_t[], PixelRelease> pixels;
    std::uint64_t changes = 0;  // times the owner changed them in place
};

// An image's pixels as they were when taken, readable after the image is
// gone: a frame compares them with the next frame's. Once the owner changes
// them in place they are no longer those pixels (held() turns false).
class PixelSnapshot {
public:
    PixelSnapshot() = default;
    bool held() const { return buffer_ && buffer_->changes == changes_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::uint32_t* row(int y) const {
        return buffer_->pixels.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }

private:
    friend class PixelImage;
    std::shared_ptr<const PixelBuffer> buffer_;
    std::uint64_t changes_ = 0;
    int width_ = 0, height_ = 0;
};

// Premultiplied ARGB, one 0xAARRGGBB word per pixel, rows top to bottom.
class PixelImage {
public:
    // Sides beyond this are refused: texel positions run in 16.16 fixed point.
    static constexpr int kMaxSide = 16384;

    PixelImage() = default;
    PixelImage(int width, int height);  // transparent
    // Pixels left unset, for a decoder that writes every one of them.
    static std::unique_ptr<PixelImage> forOverwrite(int width, int height);
    // Any SDL surface (paletted, 24-bit, straight alpha); null when it cannot be converted.
    static std::unique_ptr<PixelImage> fromSurface(SDL_Surface* s);
    // Straight-alpha RGBA bytes, rows top to bottom.
    static std::unique_ptr<PixelImage> fromRgba(const std::uint8_t* rgba, int width, int height);
    // Keeps only the pixels inside r, which must lie within the image, in
    // the same buffer (the pages past them go back to the system), so that
    // the image and its crop never take memory at once.
    void crop(const IntRect& r);

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint32_t* data() { return pixels_.data; }
    const std::uint32_t* data() const { return pixels_.data; }
    const std::uint32_t* row(int y) const { return pixels_.data + static_cast<std::size_t>(y) * width_; }
    std::uint32_t* row(int y) { return pixels_.data + static_cast<std::size_t>(y) * width_; }
    // The pixels as they are now, kept alive by the snapshot.
    PixelSnapshot snapshot() const;
    std::size_t bytes() const { return count() * 4; }
    bool opaque() const { return opaque_; }  // every pixel has alpha 255
    ImageStamp stamp() const { return {serial_.value, version_}; }

    // The image halved `level` times (box filtered), made on first use; level 0 is this image.
    const PixelImage& level(int level) const;
    // How far inside r (in pixels) every pixel is opaque: the smallest margin m
    // for which r shrunk by m on each side holds only alpha 255. -1 when no
    // such margin exists. Remembered per rectangle.
    int opaqueMargin(const IntRect& r) const;
    // Call after changing pixels through data() or row(): what was derived
    // from the old ones (levels, margins) is dropped and the version moves on.
    void scanOpacity();
    // For a writer that saw every alpha as it wrote them (saves scanOpacity's pass).
    void setOpaque(bool opaque);

private:
    // Straight-alpha RGBA rows pitch bytes apart, premultiplied as they are read.
    static std::unique_ptr<PixelImage> fromRgbaRows(const std::uint8_t* rgba, int pitch, int width,
                                                    int height);
    // Moves with the pixels; what is left behind counts as another image.
    struct Serial {
        std::uint64_t value = next();
        Serial() = default;
        Serial(Serial&& o) noexcept : value(o.value) { o.value = next(); }
        Serial& operator=(Serial&& o) noexcept {
            value = o.value;
            o.value = next();
            return *this;
        }
        static std::uint64_t next();
    };
    void pixelsChanged();
    std::size_t count() const { return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_); }

    // The buffer and its first pixel; moves leave both empty behind.
    struct Pixels {
        std::shared_ptr<PixelBuffer> buffer;
        std::uint32_t* data = nullptr;
        Pixels() = default;
        explicit Pixels(std::shared_ptr<PixelBuffer> b) : buffer(std::move(b)), data(buffer->pixels.get()) {}
        Pixels(Pixels&& o) noexcept : buffer(std::move(o.buffer)), data(o.data) { o.data = nullptr; }
        Pixels& operator=(Pixels&& o) noexcept {
            buffer = std::move(o.buffer);
            data = o.data;
            o.data = nullptr;
            return *this;
        }
    };
    // Not a vector: a decoded backdrop is megabytes that need no zero fill first.
    static Pixels allocate(std::size_t count, bool zeroed);

    int width_ = 0, height_ = 0;
    Pixels pixels_;
    bool opaque_ = false;
    Serial serial_;
    std::uint64_t version_ = 0;
    mutable std::vector<std::unique_ptr<PixelImage>> levels_;  // levels_[i] = level i + 1
    mutable std::vector<std::pair<IntRect, int>> margins_;
};

}  // namespace engine::sdl
