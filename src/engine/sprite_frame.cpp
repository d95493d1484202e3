/*
 * Stores a frame's geometry in texture pixels and converts it to points on each call, so frames
 * need no update when the director's scale changes.
 */
#include "engine/sprite_frame.h"

#include "engine/director.h"

namespace engine {

Ref<SpriteFrame> SpriteFrame::create(Ref<Texture> texture, Rect rect, bool rotated, Vec2 offset,
                                     Size originalSize) {
    Ref<SpriteFrame> f(new SpriteFrame);
    f->texture_ = std::move(texture);
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    // An empty original size means nothing was trimmed, so the picture's own size stands in.
    f->originalSize_ = originalSize.isEmpty() ? rect.size : originalSize;
    return f;
}

Ref<SpriteFrame> SpriteFrame::createWithTexture(Ref<Texture> texture) {
    if (!texture) return nullptr;
    // The size is taken before the texture reference is moved into create.
    const Size s(static_cast<float>(texture->getPixelWidth()), static_cast<float>(texture->getPixelHeight()));
    return create(std::move(texture), {0, 0, s.width, s.height}, false, {0, 0}, s);
}

Size SpriteFrame::getOriginalSize() const {
    return originalSize_ / Director::getInstance().getPixelsPerPoint();
}

Size SpriteFrame::getRectSize() const { return rect_.size / Director::getInstance().getPixelsPerPoint(); }

Vec2 SpriteFrame::getOffset() const { return offset_ / Director::getInstance().getPixelsPerPoint(); }

// Example for a rotated frame with origin (10, 20) and upright size 30 by 50: the picture's
// top-left (0, 0) maps to (10 + 50, 20) = (60, 20), the region's top-right corner.
Vec2 SpriteFrame::texelAt(float px, float py) const {
    if (!rotated_) return {rect_.origin.x + px, rect_.origin.y + py};
    // Stored turned 90 degrees clockwise: the picture's top edge is the region's right edge.
    return {rect_.origin.x + (rect_.size.height - py), rect_.origin.y + px};
}

}  // namespace engine
