#include "engine/sdl/image_decode.h"

#include <SDL_image.h>

namespace engine::sdl {

DecodedImage decodeImageFile(const std::string& path) {
    DecodedImage out;
    if (SDL_Surface* raw = IMG_Load(path.c_str())) {
        out.image = PixelImage::fromSurface(raw);
        SDL_FreeSurface(raw);
    }
    if (!out.image) out.error = SDL_GetError();
    return out;
}

}  // namespace engine::sdl
