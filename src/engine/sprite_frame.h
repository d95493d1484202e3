#pragma once
#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/texture.h"

namespace engine {

// A picture inside a texture, as a sprite sheet describes it. All values are
// texture pixels; the point sizes divide them by the director's pixels per
// point. A rotated frame is stored turned 90 degrees clockwise in the
// texture: its region there is rect.height wide and rect.width tall.
class SpriteFrame : public RefCounted {
public:
    // rect: the trimmed picture (x, y = top-left corner in the texture, y down;
    // width, height = the picture upright); offset: centre of the trimmed
    // picture relative to the centre of the original, y up; originalSize:
    // the untrimmed size.
    static Ref<SpriteFrame> create(Ref<Texture> texture, Rect rect, bool rotated, Vec2 offset,
                                   Size originalSize);
    // The whole texture.
    static Ref<SpriteFrame> createWithTexture(Ref<Texture> texture);

    Texture* getTexture() const { return texture_; }
    const Rect& getRectInPixels() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffsetInPixels() const { return offset_; }
    Size getOriginalSizeInPixels() const { return originalSize_; }

    // In points.
    Size getOriginalSize() const;
    Size getRectSize() const;
    Vec2 getOffset() const;

    // The texture pixel of a point of the upright trimmed picture, given in
    // picture pixels from its top-left corner (x right, y down).
    Vec2 texelAt(float px, float py) const;

private:
    SpriteFrame() = default;
    Ref<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
