#pragma once
// Internal to the SDL backend: decoding image files into our pixel format.
#include <memory>
#include <string>

#include "engine/sdl/image_scaler.h"
#include "engine/sdl/pixel_image.h"

namespace engine::sdl {

// A decoded file: the picture, or why there is none.
struct DecodedImage {
    std::unique_ptr<PixelImage> image;
    std::string error;
};

// Decodes a PNG, or a BMP as SDL reads it, on the calling thread,
// in the given form; safe to call on several threads at once.
DecodedImage decodeImageFile(const std::string& path, const DecodeForm& form = {});

}  // namespace engine::sdl
