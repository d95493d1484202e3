#include "engine/sdl/png_decode.h"

#include <png.h>

#include <bit>
#include <csetjmp>

namespace engine::sdl {
namespace {

// libpng reports errors by calling this, which must not return. Nothing
// between the setjmp and this longjmp owns resources, so nothing is skipped.
[[noreturn]] void onError(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    error->assign(message ? message : "unreadable PNG");
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

struct Header {
    int width = 0, height = 0, passes = 1;
};

// Reads the header and asks libpng for 8-bit premultiply-ready words:
// 0xAARRGGBB in native order, whatever the colour type and depth.
bool readHeader(png_structp png, png_infop info, std::FILE* file, Header* out) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#if defined(PNG_SET_OPTION_SUPPORTED) && defined(PNG_IGNORE_ADLER32)
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_set_user_limits(png, PixelImage::kMaxSide, PixelImage::kMaxSide);
    png_read_info(png, info);
    const int type = png_get_color_type(png, info), depth = png_get_bit_depth(png, info);
    const bool keyed = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (keyed) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    const bool alpha = (type & PNG_COLOR_MASK_ALPHA) != 0 || keyed;
    if constexpr (std::endian::native == std::endian::little) {
        png_set_bgr(png);  // bytes B G R A
        if (!alpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    } else {
        png_set_swap_alpha(png);  // bytes A R G B
        if (!alpha) png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    }
    out->passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    out->width = static_cast<int>(png_get_image_width(png, info));
    out->height = static_cast<int>(png_get_image_height(png, info));
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(out->width) * 4)
        png_error(png, "unexpected row layout");
    return true;
}

// Straight alpha to premultiplied, in place; false when a pixel is not opaque.
bool premultiplyRow(std::uint32_t* p, int width) {
    std::uint32_t all = 0xFF000000u;
    for (int x = 0; x < width; ++x) {
        const std::uint32_t v = p[x], a = v >> 24;
        all &= v;
        if (a == 255) continue;
        auto times = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        p[x] = (a << 24) | (times((v >> 16) & 0xFF) << 16) | (times((v >> 8) & 0xFF) << 8) | times(v & 0xFF);
    }
    return all == 0xFF000000u;
}

// Rows are premultiplied as soon as they are complete, while still in cache,
// and handed to the scaler, which keeps only the few its filter still needs.
bool readRows(png_structp png, ImageScaler* scaler, int width, int height) {
    if (setjmp(png_jmpbuf(png))) return false;
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = scaler->nextRow();
        png_read_row(png, reinterpret_cast<png_bytep>(row), nullptr);
        scaler->push(premultiplyRow(row, width));
    }
    return true;
}

// An interlaced image's rows are complete only in the last pass: it is read
// whole first.
bool readInterlaced(png_structp png, PixelImage* image, int passes, bool* opaque) {
    if (setjmp(png_jmpbuf(png))) return false;
    bool allOpaque = true;
    for (int pass = 0; pass < passes; ++pass) {
        const bool last = pass == passes - 1;
        for (int y = 0; y < image->height(); ++y) {
            png_read_row(png, reinterpret_cast<png_bytep>(image->row(y)), nullptr);
            if (last) allOpaque &= premultiplyRow(image->row(y), image->width());
        }
    }
    *opaque = allOpaque;
    return true;
}

}  // namespace

bool hasPngSignature(const unsigned char* bytes, std::size_t size) {
    return size >= 8 && png_sig_cmp(bytes, 0, 8) == 0;
}

std::unique_ptr<PixelImage> decodePng(std::FILE* file, const DecodeForm& form, std::string& error) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "out of memory";
        return nullptr;
    }
    std::unique_ptr<PixelImage> image;
    Header header;
    if (readHeader(png, info, file, &header)) {
        if (header.passes == 1) {
            ImageScaler scaler(header.width, header.height, form);
            if (readRows(png, &scaler, header.width, header.height)) image = scaler.finish();
        } else {
            auto whole = PixelImage::forOverwrite(header.width, header.height);
            bool opaque = false;
            if (readInterlaced(png, whole.get(), header.passes, &opaque)) {
                whole->setOpaque(opaque);
                image = form.isIdentity() ? std::move(whole) : ImageScaler::scale(*whole, form);
            }
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}

}  // namespace engine::sdl
