/*
 * Picks a decoder by a file's first bytes, not its extension: a PNG is decoded from the handle
 * already open, anything else is reopened by path as a BMP and brought to the form afterwards.
 */
#include "engine/sdl/image_decode.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/sdl/png_decode.h"

namespace engine::sdl {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

DecodedImage decodeBmp(const std::string& path, const DecodeForm& form) {
    DecodedImage out;
    if (SDL_Surface* raw = SDL_LoadBMP(path.c_str())) {
        out.image = PixelImage::fromSurface(raw);
        SDL_FreeSurface(raw);
        if (out.image && !form.isIdentity()) out.image = ImageScaler::scale(*out.image, form);
    }
    if (!out.image) out.error = std::string("neither a PNG nor a BMP image: ") + SDL_GetError();
    return out;
}

}  // namespace

DecodedImage decodeImageFile(const std::string& path, const DecodeForm& form) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return {nullptr, std::strerror(errno)};
    unsigned char signature[8];
    const std::size_t got = std::fread(signature, 1, sizeof signature, file.get());
    if (!hasPngSignature(signature, got)) {
        // SDL opens the path itself, so this handle is closed first.
        file.reset();
        return decodeBmp(path, form);
    }
    // The signature read moved the position up to eight bytes on; the decoder is handed the stream
    // from its start.
    std::rewind(file.get());
    DecodedImage out;
    out.image = decodePng(file.get(), form, out.error);
    return out;
}

}  // namespace engine::sdl
