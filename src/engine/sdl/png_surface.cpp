/*
 * Moves pictures between PNG files and SDL surfaces through libpng's simplified png_image
 * interface. Loading reads the header, checks the size, then decodes straight into a new surface;
 * saving converts the surface, encodes it in memory and only then touches the file. Scope guards
 * release surfaces and libpng's state on the early returns.
 */
#include "engine/sdl/png_surface.h"

#include <SDL.h>
#include <png.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/files.h"
#include "engine/sdl/pixel_image.h"

namespace engine::sdl {
namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The png_image itself lives on the stack, so this releases only what libpng hangs on it.
struct ImageFree {
    void operator()(png_image* image) const { png_image_free(image); }
};

std::string reason(const png_image& image) { return image.message[0] ? image.message : "not a readable PNG"; }

}  // namespace

SDL_Surface* loadPngSurface(const std::string& path, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::unique_ptr<png_image, ImageFree> opened(&image);
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = reason(image);
        return nullptr;
    }
    // Set between the two read calls, this makes libpng convert palette, grey or 16-bit files to
    // 8-bit RGBA.
    image.format = PNG_FORMAT_RGBA;
    if (image.width == 0 || image.height == 0 || image.width > PixelImage::kMaxSide ||
        image.height > PixelImage::kMaxSide) {
        error = "a PNG of " + std::to_string(image.width) + "x" + std::to_string(image.height) + " pixels";
        return nullptr;
    }
    // RGBA32 names the byte order R, G, B, A on either endianness, matching PNG_FORMAT_RGBA.
    Surface surface(SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(image.width), static_cast<int>(image.height), 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        error = SDL_GetError();
        return nullptr;
    }
    if (!png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr)) {
        error = reason(image);
        return nullptr;
    }
    return surface.release();
}

bool savePng(SDL_Surface* surface, const std::string& path, std::string& error) {
    if (!surface) {
        error = "no picture";
        return false;
    }
    const bool alpha = surface->format->Amask != 0;
    // SDL may pad RGB24 rows, so the pitch goes to libpng: 5 pixels take 15 bytes in a row of 16.
    Surface rows(
        SDL_ConvertSurfaceFormat(surface, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, 0));
    if (!rows) {
        error = SDL_GetError();
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(rows->w);
    image.height = static_cast<png_uint_32>(rows->h);
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    std::unique_ptr<png_image, ImageFree> written(&image);
    // Sized first, then written: the simplified writer only reports the size
    // it needs on a first pass with no buffer.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rows->pixels, rows->pitch, nullptr)) {
        error = reason(image);
        return false;
    }
    std::vector<unsigned char> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rows->pixels, rows->pitch, nullptr)) {
        error = reason(image);
        return false;
    }
    // The encoding is complete by now, so a failure before this point leaves the existing file
    // alone.
    if (!Files::writeAtomically(path, bytes.data(), size)) {
        error = Files::lastWriteProblem();
        return false;
    }
    return true;
}

}  // namespace engine::sdl
