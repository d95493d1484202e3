#include "png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace assetgen {
namespace {

// The game decodes the large sheets and backdrops while the player waits for
// the table. Undoing Paeth (and Average) costs the reader about as much as
// inflating; without them the files are a few percent larger and read back
// about a third sooner. The highest level inflates no slower and makes the
// files smaller again.
constexpr int kFastReadFilters = PNG_FILTER_NONE | PNG_FILTER_SUB | PNG_FILTER_UP;
constexpr int kCompressionLevel = 9;

[[noreturn]] void onError(png_structp png, png_const_charp message) {
    std::fprintf(stderr, "assetgen: PNG: %s\n", message ? message : "write failed");
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

bool everyPixelOpaque(const unsigned char* data, int stride, int width, int height) {
    for (int y = 0; y < height; ++y) {
        const auto* px = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < width; ++x)
            if ((px[x] >> 24) != 0xFF) return false;
    }
    return true;
}

std::uint8_t unpremultiplied(std::uint32_t channel, std::uint32_t alpha) {
    const std::uint32_t c = (channel * 255 + alpha / 2) / alpha;
    return static_cast<std::uint8_t>(c > 255 ? 255 : c);
}

// One row of native premultiplied words as the bytes R G B [A] of the file.
void toFileRow(const std::uint32_t* px, int width, bool withAlpha, std::uint8_t* out) {
    for (int x = 0; x < width; ++x) {
        const std::uint32_t v = px[x], a = withAlpha ? v >> 24 : 255;
        const std::uint32_t r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
        if (a == 0) {
            std::memset(out, 0, 4);
        } else if (a == 255) {
            out[0] = static_cast<std::uint8_t>(r), out[1] = static_cast<std::uint8_t>(g);
            out[2] = static_cast<std::uint8_t>(b);
            if (withAlpha) out[3] = 255;
        } else {
            out[0] = unpremultiplied(r, a), out[1] = unpremultiplied(g, a), out[2] = unpremultiplied(b, a);
            out[3] = static_cast<std::uint8_t>(a);
        }
        out += withAlpha ? 4 : 3;
    }
}

struct Image {
    const unsigned char* data;
    int stride, width, height;
    bool withAlpha;
};

// Nothing between the setjmp and libpng's longjmp owns a resource: the row
// buffer is made by the caller.
bool writeImage(png_structp png, png_infop info, std::FILE* file, const Image& image, std::uint8_t* row) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 image.withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, kFastReadFilters);
    png_set_compression_level(png, kCompressionLevel);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        toFileRow(
            reinterpret_cast<const std::uint32_t*>(image.data + static_cast<std::size_t>(y) * image.stride),
            image.width, image.withAlpha, row);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

bool writeFile(const Image& image, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(image.width) * 4);
    bool ok = info && writeImage(png, info, file, image, row.data());
    png_destroy_write_struct(&png, &info);
    ok = std::fflush(file) == 0 && ok;
    return std::fclose(file) == 0 && ok;
}

}  // namespace

bool writeSurfacePng(cairo_surface_t* surface, const std::string& path) {
    cairo_surface_flush(surface);
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return false;
    Image image{cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface),
                cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface), false};
    if (!image.data || image.width <= 0 || image.height <= 0) return false;
    image.withAlpha = format == CAIRO_FORMAT_ARGB32 &&
                      !everyPixelOpaque(image.data, image.stride, image.width, image.height);
    const std::string temp = path + ".part";
    if (!writeFile(image, temp)) {
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace assetgen
