#pragma once
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/node.h"
#include "engine/sprite_frame.h"

namespace engine {

// A frame cut into a 3 x 3 grid by its cap insets: the corners keep their
// size, the edges stretch along one axis and the centre along both, so the
// picture fills any content size. Anchor (0.5, 0.5).
//
// Cap insets are the centre cell, in points of the frame's (untrimmed)
// size, origin at its bottom-left corner. An empty rect means the middle
// third in each direction. When the content size is smaller than the two
// caps together, the caps shrink in proportion and the centre vanishes.
class NineSliceSprite : public Node {
public:
    static Ref<NineSliceSprite> createWithFrameName(const std::string& frameName, Rect capInsets = {});
    static Ref<NineSliceSprite> createWithFrame(Ref<SpriteFrame> frame, Rect capInsets = {});

    NineSliceSprite();
    bool initWithFrame(Ref<SpriteFrame> frame, Rect capInsets);

    // Another frame; the content size returns to the frame's size (set it
    // again to stretch). False (unchanged) when the frame is missing.
    bool setFrameName(const std::string& frameName);
    void setFrame(Ref<SpriteFrame> frame);
    SpriteFrame* getFrame() const { return frame_; }

    void setCapInsets(Rect insets);
    Rect getCapInsets() const { return insets_; }
    // The frame's size in points.
    Size getOriginalSize() const;
    // Same as setContentSize.
    void setPreferredSize(Size s) { setContentSize(s); }

    void draw(Canvas& canvas, const Affine& toWorld, float opacity) override;
    // The up to nine quads, in node space (for tests).
    std::vector<TexturedQuad> computeQuads() const;

private:
    Rect effectiveInsets() const;
    Ref<SpriteFrame> frame_;
    Rect insets_;
};

}  // namespace engine
