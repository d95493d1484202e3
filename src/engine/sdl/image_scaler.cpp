#include "engine/sdl/image_scaler.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine::sdl {
namespace {

int scaledSide(int side, float scale) {
    if (scale >= 1) return side;
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(side) * scale)));
}

// Sub-pixel phases of the filter. A sample point is placed in the middle of
// its phase: with 2^8 of them a pixel's weight is off by at most 1/512, which
// 8-bit colour does not show (2^4 would leak 1/32 into the next pixel).
constexpr int kFilterPhaseBits = 8;

// Down to half size a bilinear sample's 2x2 footprint still meets every
// source pixel, and at exactly half it is the area average; between, it
// stays within 2 % of the average on our art at a twentieth of the cost.
constexpr float kBilinearDownTo = 0.5f;

}  // namespace

int DecodeForm::decodedWidth(int w, int h) const { return scaledSide(turned ? h : w, scale); }
int DecodeForm::decodedHeight(int w, int h) const { return scaledSide(turned ? w : h, scale); }

ImageScaler::ImageScaler(int width, int height, const DecodeForm& form)
    : width_(width), height_(height), form_(form) {
    const int dw = form.decodedWidth(width, height), dh = form.decodedHeight(width, height);
    out_ = PixelImage::forOverwrite(dw, dh);
    if (form.isIdentity()) return;
    lines_ = form.turned ? dw : dh;
    rowsPerLine_ = static_cast<double>(height) / lines_;
    colsPerPixel_ = static_cast<double>(width) / (form.turned ? dh : dw);
    // A box as wide as an output pixel over pixels seen as boxes: an area
    // average, which neither aliases nor rings (so premultiplied stays valid).
    reach_ = static_cast<int>(std::ceil((1 + rowsPerLine_) / 2)) + 1;
    capacity_ = 2 * reach_ + static_cast<int>(std::ceil(rowsPerLine_)) + 64;
    strip_ = PixelImage::forOverwrite(width, capacity_);
    spare_ = PixelImage::forOverwrite(width, capacity_);
    target_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, dw, dh, out_->data(), dw * 4);
    int n = 0;
    if (pixman_fixed_t* params = pixman_filter_create_separable_convolution(
            &n, pixman_double_to_fixed(colsPerPixel_), pixman_double_to_fixed(rowsPerLine_),
            PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, kFilterPhaseBits,
            kFilterPhaseBits)) {
        filter_.assign(params, params + n);
        std::free(params);
    }
    try {
        filterThread_ = std::thread([this] { work(); });
    } catch (const std::system_error&) {
        // No thread to spare: the caller filters each band itself.
    }
}

ImageScaler::~ImageScaler() {
    if (filterThread_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        filterThread_.join();
    }
    if (target_) pixman_image_unref(target_);
}

void ImageScaler::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return busy_ || stop_; });
        if (!busy_) return;
        const Job job = job_;
        lock.unlock();
        emit(job);
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

void ImageScaler::post(const Job& job) {
    if (!filterThread_.joinable()) {
        emit(job);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job_ = job;
        busy_ = true;
    }
    changed_.notify_all();
}

void ImageScaler::waitIdle() {
    if (!filterThread_.joinable()) return;
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
}

std::uint32_t* ImageScaler::nextRow() {
    if (form_.isIdentity()) return out_->row(stripTop_);
    return strip_->row(stripRows_);
}

void ImageScaler::push(bool rowOpaque) {
    opaque_ &= rowOpaque;
    if (form_.isIdentity()) {
        ++stripTop_;
        return;
    }
    ++stripRows_;
    const bool last = stripTop_ + stripRows_ == height_;
    if (stripRows_ == capacity_ || last) emitReady(last);
}

int ImageScaler::firstRowOf(int line) const {
    const double centre = (line + 0.5) * rowsPerLine_;
    return std::max(0, static_cast<int>(std::floor(centre - rowsPerLine_ / 2)) - reach_);
}

int ImageScaler::endRowOf(int line) const {
    const double centre = (line + 0.5) * rowsPerLine_;
    return std::min(height_, static_cast<int>(std::ceil(centre + rowsPerLine_ / 2)) + reach_);
}

void ImageScaler::emitReady(bool last) {
    const int held = stripTop_ + stripRows_;
    int end = nextLine_;
    while (end < lines_ && (last || endRowOf(end) <= held)) ++end;
    // The filter must be done with the spare band before it is written again.
    waitIdle();
    if (end > nextLine_) post({strip_.get(), stripTop_, stripRows_, nextLine_, end});
    nextLine_ = end;
    if (last) {
        waitIdle();
        return;
    }
    // Rows a later line reads go on to the top of the spare band, which
    // becomes the one filled; the filter reads the full one meanwhile.
    const int keep = nextLine_ < lines_ ? std::min(firstRowOf(nextLine_), held) : held;
    const int kept = held - std::max(keep, stripTop_);
    std::memcpy(spare_->data(), strip_->row(stripRows_ - kept),
                static_cast<std::size_t>(kept) * static_cast<std::size_t>(width_) * 4);
    std::swap(strip_, spare_);
    stripTop_ = held - kept;
    stripRows_ = kept;
}

void ImageScaler::emit(const Job& job) {
    if (!target_ || job.rows == 0) return;
    const int line0 = job.line0, line1 = job.line1;
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, width_, job.rows,
                                                   const_cast<std::uint32_t*>(job.strip->data()), width_ * 4);
    if (!src) return;
    // Maps an output pixel centre to the band's pixels: pixman's transforms
    // run from the destination to the source.
    pixman_transform_t t;
    const double top = job.top;
    if (form_.turned) {
        // Output column x shows source row height - x * rowsPerLine; output row y source column y *
        // colsPerPixel.
        const double m[3][3] = {{0, colsPerPixel_, 0}, {-rowsPerLine_, 0, height_ - top}, {0, 0, 1}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) t.matrix[r][c] = pixman_double_to_fixed(m[r][c]);
    } else {
        const double m[3][3] = {{colsPerPixel_, 0, 0}, {0, rowsPerLine_, -top}, {0, 0, 1}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) t.matrix[r][c] = pixman_double_to_fixed(m[r][c]);
    }
    pixman_image_set_transform(src, &t);
    pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
    if (form_.scale >= 1)
        pixman_image_set_filter(src, PIXMAN_FILTER_NEAREST, nullptr, 0);
    else if (form_.scale >= kBilinearDownTo)
        pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    else
        pixman_image_set_filter(src, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, filter_.data(),
                                static_cast<int>(filter_.size()));
    const int dw = out_->width(), dh = out_->height();
    if (form_.turned) {
        // Lines run right to left: source row 0 ends up in the last column.
        const int x0 = dw - line1;
        pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, target_, x0, 0, 0, 0, x0, 0, line1 - line0, dh);
    } else {
        pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, target_, 0, line0, 0, 0, 0, line0, dw,
                                 line1 - line0);
    }
    pixman_image_unref(src);
}

std::unique_ptr<PixelImage> ImageScaler::finish() {
    if (!out_) return nullptr;
    if (opaque_) {
        // Averages of opaque pixels are opaque; rounding must not say otherwise.
        std::uint32_t* p = out_->data();
        for (std::size_t i = 0, n = out_->bytes() / 4; i < n; ++i) p[i] |= 0xFF000000u;
        out_->setOpaque(true);
    } else {
        out_->scanOpacity();
    }
    return std::move(out_);
}

std::unique_ptr<PixelImage> ImageScaler::scale(const PixelImage& image, const DecodeForm& form) {
    ImageScaler scaler(image.width(), image.height(), form);
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(scaler.nextRow(), image.row(y), static_cast<std::size_t>(image.width()) * 4);
        scaler.push(image.opaque());
    }
    return scaler.finish();
}

}  // namespace engine::sdl
