#pragma once
#include "engine/node.h"

namespace engine {

// A plain node that covers the window by default; game windows, bars and
// the game scene derive from it.
class Layer : public Node {
public:
    static Ref<Layer> create();
    bool init() override;
};

// A layer filled with one colour; its alpha is the layer's opacity.
class ColorLayer : public Layer {
public:
    // Window-sized when size is empty.
    static Ref<ColorLayer> create(Color4B color, Size size = {});
    bool initWithColor(Color4B color, Size size);

    void draw(Canvas& canvas, const Affine& toWorld, float opacity) override;
};

}  // namespace engine
