#pragma once
// Internal to the SDL backend: images brought to the size they are drawn at
// while they are decoded, a band of rows at a time, so that a large picture
// shown small never exists at its full size.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/sdl/pixel_image.h"

union pixman_image;

namespace engine::sdl {

// How a decoded image holds its texture: at a fraction of the texture's pixels
// and, for a picture always shown turned, already turned.
struct DecodeForm {
    float scale = 1;      // decoded pixels per texture pixel, in (0, 1]
    bool turned = false;  // stored turned a quarter clockwise
    bool operator==(const DecodeForm&) const = default;

    // The decoded size of a texture of w x h pixels.
    int decodedWidth(int w, int h) const;
    int decodedHeight(int w, int h) const;
    bool isIdentity() const { return scale >= 1 && !turned; }
};

// Takes a picture's rows top to bottom (premultiplied, as the rasterizer
// draws them) and builds the image in its form with an area-averaging
// filter. Rows are kept only while the filter still needs them. The filter
// runs on a thread of its own, on one band of rows while the caller decodes
// the next into a second band: the decode is the slower of the two, so the
// filter costs no time.
class ImageScaler {
public:
    ImageScaler(int width, int height, const DecodeForm& form);
    ~ImageScaler();
    ImageScaler(const ImageScaler&) = delete;
    ImageScaler& operator=(const ImageScaler&) = delete;

    // Where the next row is written (width words), then pushed.
    std::uint32_t* nextRow();
    void push(bool rowOpaque);
    // After the last row: the image in its form (null when it cannot be made).
    std::unique_ptr<PixelImage> finish();

    // A whole image brought to the form.
    static std::unique_ptr<PixelImage> scale(const PixelImage& image, const DecodeForm& form);

private:
    // A band of rows and the output lines it completes.
    struct Job {
        const PixelImage* strip = nullptr;
        int top = 0, rows = 0;
        int line0 = 0, line1 = 0;
    };
    // Output lines, counted along the source rows, that the rows held so far complete.
    void emitReady(bool last);
    void emit(const Job& job);
    void post(const Job& job);
    void waitIdle();
    void work();
    int firstRowOf(int line) const;
    int endRowOf(int line) const;

    int width_, height_;
    DecodeForm form_;
    std::unique_ptr<PixelImage> out_;
    int lines_ = 0;            // output rows (upright) or columns (turned)
    double rowsPerLine_ = 1;   // source rows per output line
    double colsPerPixel_ = 1;  // source columns per output pixel across a line
    int reach_ = 1;            // rows the filter reads beyond a line's own
    // The band being filled (source rows from stripTop_) and the one the filter may be reading.
    std::unique_ptr<PixelImage> strip_, spare_;
    int stripTop_ = 0, stripRows_ = 0, capacity_ = 0;
    std::thread filterThread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    Job job_;
    bool busy_ = false, stop_ = false;
    int nextLine_ = 0;
    bool opaque_ = true;
    pixman_image* target_ = nullptr;
    std::vector<std::int32_t> filter_;
};

}  // namespace engine::sdl
