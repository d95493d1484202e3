/*
 * Sizes a node to the window and, for the coloured kind, fills it with a single quad.
 */
#include "engine/layer.h"

#include "engine/canvas.h"
#include "engine/director.h"

namespace engine {

Ref<Layer> Layer::create() {
    Ref<Layer> l = make<Layer>();
    l->init();
    return l;
}

bool Layer::init() {
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

Ref<ColorLayer> ColorLayer::create(Color4B color, Size size) {
    Ref<ColorLayer> l = make<ColorLayer>();
    l->initWithColor(color, size);
    return l;
}

bool ColorLayer::initWithColor(Color4B color, Size size) {
    Layer::init();
    // Layer::init() has already set the window size, which stays when either side is zero or less.
    if (!size.isEmpty()) setContentSize(size);
    setColor({color.r, color.g, color.b});
    // Alpha is kept as node opacity, so draw() takes it from its opacity argument.
    setOpacity(color.a);
    return true;
}

void ColorLayer::draw(Canvas& canvas, const Affine& toWorld, float opacity) {
    const Size s = getContentSize();
    if (s.isEmpty()) return;
    // Transforming each corner separately keeps a rotated layer's true shape.
    const Vec2 corner[4] = {toWorld.apply({0, 0}), toWorld.apply({s.width, 0}),
                            toWorld.apply({s.width, s.height}), toWorld.apply({0, s.height})};
    const Color3B c = getColor();
    canvas.fillQuad(corner, {c.r, c.g, c.b, static_cast<std::uint8_t>(opacity * 255.0f + 0.5f)});
}

}  // namespace engine
