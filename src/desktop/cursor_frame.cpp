/*
 * Draws the frame with eight plain colour layers, two per side, made once as one-point squares.
 * Each call to surround only moves, resizes and recolours them, so they form no frame before the
 * first call.
 */
#include "desktop/cursor_frame.h"

#include <algorithm>

namespace {

constexpr engine::Color4B kRim{20, 20, 20, 220};
constexpr engine::Color4B kPointing{255, 214, 10, 255};  // warm yellow
constexpr engine::Color4B kCarrying{40, 200, 255, 255};  // sky blue

}  // namespace

engine::Ref<CursorFrame> CursorFrame::create() {
    engine::Ref<CursorFrame> frame(new CursorFrame());
    frame->init();
    return frame;
}

bool CursorFrame::init() {
    if (!Node::init()) return false;
    for (int i = 0; i < 4; ++i) {
        rim_[i] = engine::ColorLayer::create(kRim, {1, 1});
        addChild(rim_[i], 0);
        bar_[i] = engine::ColorLayer::create(kPointing, {1, 1});
        // Above all four rims, so at a corner the neighbouring side's rim cannot cover a bright
        // bar.
        addChild(bar_[i], 1);
    }
    return true;
}

void CursorFrame::surround(const engine::Rect& within, float t, bool carrying, engine::Size screen) {
    // Bars around the outside of r: bottom, top, left, right.
    auto place = [](engine::ColorLayer* layer, float x, float y, float w, float h) {
        layer->setPosition(x, y);
        layer->setContentSize({w, h});
    };
    // With t = 3, rim is 1 and the bars extend 4 points out; reach is 5, which leaves one point
    // free at the screen's edge.
    const float rim = std::max(1.0f, t / 3), reach = t + 2 * rim;
    const float left = std::max(within.origin.x, reach), bottom = std::max(within.origin.y, reach);
    const float right = std::min(within.origin.x + within.size.width, screen.width - reach);
    const float top = std::min(within.origin.y + within.size.height, screen.height - reach);
    // The limits cross when the rect lies off screen; zero then replaces a negative size.
    const float x = left, y = bottom, w = std::max(0.0f, right - left), h = std::max(0.0f, top - bottom);
    auto bars = [&](engine::ColorLayer* const* set, float out, float width) {
        place(set[0], x - out, y - out, w + 2 * out, width);
        place(set[1], x - out, y + h + out - width, w + 2 * out, width);
        place(set[2], x - out, y - out, width, h + 2 * out);
        place(set[3], x + w + out - width, y - out, width, h + 2 * out);
    };
    engine::ColorLayer* rims[4] = {rim_[0], rim_[1], rim_[2], rim_[3]};
    engine::ColorLayer* bright[4] = {bar_[0], bar_[1], bar_[2], bar_[3]};
    // With t = 3 the rim runs from 4 points outside to 1 inside, the bright bar from 3 to 0: one
    // dark point shows on either side.
    bars(rims, t + rim, t + 2 * rim);
    bars(bright, t, t);
    for (auto* b : bright)
        b->setColor({carrying ? kCarrying.r : kPointing.r, carrying ? kCarrying.g : kPointing.g,
                     carrying ? kCarrying.b : kPointing.b});
}
