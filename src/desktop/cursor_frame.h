#pragma once
#include "engine/geometry.h"
#include "engine/layer.h"

// The keyboard cursor as drawn: a bright frame with a dark rim, so it shows
// on light and dark backdrops alike; another colour while a run is carried.
class CursorFrame : public engine::Node {
public:
    static engine::Ref<CursorFrame> create();
    bool init() override;
    // Surrounds rect (scene points) with bars `thickness` points wide; at an
    // edge of the screen the bars move inside rect, so they stay in sight.
    void surround(const engine::Rect& rect, float thickness, bool carrying, engine::Size screen);

private:
    engine::Ref<engine::ColorLayer> rim_[4], bar_[4];
};
