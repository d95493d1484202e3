#pragma once
// Internal to the SDL backend: PNGs decoded by libpng straight into our pixel format.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/sdl/image_scaler.h"
#include "engine/sdl/pixel_image.h"

namespace engine::sdl {

// True when the bytes start with the PNG signature (8 bytes are read).
bool hasPngSignature(const unsigned char* bytes, std::size_t size);

// Decodes the PNG that file is positioned at the start of, premultiplied and
// brought to form as its rows arrive (an interlaced one is read whole first). Safe to call on several threads
// at once. Chunk checksums are not verified: our PNGs come from our own build, and a damaged file still fails
// on its structure. Null with the reason in error when it cannot.
std::unique_ptr<PixelImage> decodePng(std::FILE* file, const DecodeForm& form, std::string& error);

}  // namespace engine::sdl
