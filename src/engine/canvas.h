#pragma once
#include <string_view>

#include "engine/geometry.h"

// What the scene model asks a backend to draw. The model does all geometry:
// corners arrive in world points (origin bottom left, y up), texture
// coordinates in texture pixels (origin top left, y down), colours already
// multiplied by the inherited opacity.
namespace engine {

class Node;
class Texture;
class TrueTypeFont;

struct TexturedQuad {
    // Corners in the order bottom-left, bottom-right, top-right, top-left of the image.
    Vec2 corner[4];
    // Texture pixel for each corner.
    Vec2 texel[4];
    // Screen pixels per texture pixel at which the picture's detail shows,
    // where the quad stretches a part of it further (a nine-slice's middle);
    // 0: as the quad maps it. Backends decode textures at this size.
    float detail = 0;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void drawTexture(const Texture& texture, const TexturedQuad& quad, Color4B tint) = 0;
    // A solid convex quad, corners bottom-left, bottom-right, top-right, top-left.
    virtual void fillQuad(const Vec2 (&corner)[4], Color4B color) = 0;
    // One line of TrueType text. lineToWorld maps the line box, (0, 0) to
    // (width, height) with the baseline at height - ascent, to the world.
    virtual void drawTextLine(const TrueTypeFont& font, std::string_view utf8, Size lineBox,
                              const Affine& lineToWorld, Color4B color) = 0;
    // Clip everything until the matching popClip to the quad's axis-aligned
    // box (intersected with the current clip).
    virtual void pushClip(const Vec2 (&corner)[4]) = 0;
    virtual void popClip() = 0;
    // Around a node's own drawing (not its children's), with the transform
    // and opacity it draws at: a backend may draw that node again alone
    // when nothing but its own picture changed (Director::markNodeRedrawn).
    virtual void beginNode(const Node&, const Affine&, float) {}
    virtual void endNode() {}
};

}  // namespace engine
