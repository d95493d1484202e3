#include <algorithm>

#include "engine/sdl/backend_impl.h"

namespace engine::sdl {

void DecodeProbe::drawTexture(const Texture& texture, const TexturedQuad&, Color4B tint) {
    // The same test as the draw: a texture is decoded when it is drawn, even off screen.
    if (tint.a == 0 || !textures_.needsDecode(texture)) return;
    if (std::find(wanted_.begin(), wanted_.end(), &texture) == wanted_.end()) wanted_.push_back(&texture);
}

}  // namespace engine::sdl
