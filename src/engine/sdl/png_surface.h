#pragma once
// Internal to the SDL backend: PNG files to and from SDL surfaces, for the
// pictures that are not drawn by the rasterizer (the window's icon and
// screenshots).
#include <string>

struct SDL_Surface;

namespace engine::sdl {

// The file as straight-alpha RGBA (SDL_PIXELFORMAT_RGBA32), for the caller
// to free. Null with the reason in error when it cannot be read.
SDL_Surface* loadPngSurface(const std::string& path, std::string& error);

// Writes the surface as a PNG, with alpha only when the surface has it. The
// file is replaced atomically: a failed write keeps what was there. False
// with the reason in error.
bool savePng(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace engine::sdl
