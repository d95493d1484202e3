/*
 * Draws one picture stretched to the node's content size by cutting it into as many as nine
 * textured quads. Setting a frame resets the content size to the frame's own, so a stretched size
 * has to be set after the frame. For each draw, computeQuads() cuts the source by the effective
 * insets and the destination by spans(), then draw() maps the corners to the world and passes the
 * quads to the canvas. The quads are not cached, so a changed inset or frame only has to mark the
 * scene as changed.
 */
#include "engine/nine_slice_sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas.h"
#include "engine/director.h"
#include "engine/sprite_frame_cache.h"

namespace engine {
namespace {

// Three spans along one axis: destination lengths for caps a and c around a middle,
// stretched to total (caps shrink together when they do not fit).
void spans(float a, float c, float total, float out[3]) {
    // Caps 10 and 20 over a total of 100 give 10, 70, 20.
    if (total >= a + c) {
        out[0] = a;
        out[1] = total - a - c;
        out[2] = c;
    } else {
        // Caps 10 and 20 over a total of 15 give f = 0.5, so 5, 0, 10. The test avoids a division
        // by zero when both caps are 0 and total is negative.
        const float f = (a + c) > 0 ? total / (a + c) : 0;
        out[0] = a * f;
        out[1] = 0;
        out[2] = c * f;
    }
}

}  // namespace

NineSliceSprite::NineSliceSprite() { setAnchorPoint({0.5f, 0.5f}); }

Ref<NineSliceSprite> NineSliceSprite::createWithFrameName(const std::string& frameName, Rect capInsets) {
    return createWithFrame(SpriteFrameCache::getInstance().getFrameOrReport(frameName), capInsets);
}

Ref<NineSliceSprite> NineSliceSprite::createWithFrame(Ref<SpriteFrame> frame, Rect capInsets) {
    Ref<NineSliceSprite> s = make<NineSliceSprite>();
    // A null frame still yields a sprite, which draws nothing until a frame is set.
    s->initWithFrame(std::move(frame), capInsets);
    return s;
}

bool NineSliceSprite::initWithFrame(Ref<SpriteFrame> frame, Rect capInsets) {
    // Stored before the frame test, so the insets also apply to a frame that is set later.
    insets_ = capInsets;
    if (!frame) return false;
    setFrame(std::move(frame));
    return true;
}

bool NineSliceSprite::setFrameName(const std::string& frameName) {
    Ref<SpriteFrame> f = SpriteFrameCache::getInstance().getFrameOrReport(frameName);
    if (!f) return false;
    setFrame(std::move(f));
    return true;
}

void NineSliceSprite::setFrame(Ref<SpriteFrame> frame) {
    frame_ = std::move(frame);
    setContentSize(getOriginalSize());
    // Needed besides setContentSize(), which returns early when the new frame has the same size as
    // the current content.
    markSceneChanged();
}

void NineSliceSprite::setCapInsets(Rect insets) {
    if (insets == insets_) return;
    insets_ = insets;
    markSceneChanged();
}

Size NineSliceSprite::getOriginalSize() const { return frame_ ? frame_->getRectSize() : Size(); }

Rect NineSliceSprite::effectiveInsets() const {
    const Size o = getOriginalSize();
    // One non-positive side is enough to drop the whole rect, origin included. A 30 x 60 frame
    // then gets the cell (10, 20, 10, 20).
    if (insets_.size.width <= 0 || insets_.size.height <= 0)
        return {o.width / 3, o.height / 3, o.width / 3, o.height / 3};
    // Keep the centre cell inside the picture.
    const float x = std::clamp(insets_.origin.x, 0.0f, o.width);
    const float y = std::clamp(insets_.origin.y, 0.0f, o.height);
    // With a 30 wide frame, x = 25 and width 10, the width is cut to 5 and the right cap becomes
    // 0.
    return {x, y, std::min(insets_.size.width, o.width - x), std::min(insets_.size.height, o.height - y)};
}

std::vector<TexturedQuad> NineSliceSprite::computeQuads() const {
    std::vector<TexturedQuad> quads;
    if (!frame_ || !frame_->getTexture()) return quads;
    const Size o = getOriginalSize();
    const Size content = getContentSize();
    if (o.isEmpty() || content.isEmpty()) return quads;
    const Rect in = effectiveInsets();
    // Source spans in points, left to right and bottom to top.
    const float sx[3] = {in.getMinX(), in.size.width, o.width - in.getMaxX()};
    const float sy[3] = {in.getMinY(), in.size.height, o.height - in.getMaxY()};
    float dx[3], dy[3];
    spans(sx[0], sx[2], content.width, dx);
    spans(sy[0], sy[2], content.height, dy);
    const float ppp = Director::getInstance().getPixelsPerPoint();
    const float pictureHeightPx = frame_->getRectInPixels().size.height;
    float srcY = 0, dstY = 0;
    for (int row = 0; row < 3; ++row) {
        float srcX = 0, dstX = 0;
        for (int col = 0; col < 3; ++col) {
            // A cell without area in the source or the destination gives no quad, such as the
            // middle column when the caps do not fit.
            if (dx[col] > 0 && dy[row] > 0 && sx[col] > 0 && sy[row] > 0) {
                TexturedQuad q;
                // Corners run bottom-left, bottom-right, top-right, top-left; the texels below
                // must keep the same order.
                q.corner[0] = {dstX, dstY};
                q.corner[1] = {dstX + dx[col], dstY};
                q.corner[2] = {dstX + dx[col], dstY + dy[row]};
                q.corner[3] = {dstX, dstY + dy[row]};
                // Picture pixels have y down from the top.
                const float l = srcX * ppp, r = (srcX + sx[col]) * ppp;
                // For a picture 40 pixels high at 2 pixels per point, a bottom row of 5 points
                // gives b = 40 and t = 30.
                const float b = pictureHeightPx - srcY * ppp, t = pictureHeightPx - (srcY + sy[row]) * ppp;
                q.texel[0] = frame_->texelAt(l, b);
                q.texel[1] = frame_->texelAt(r, b);
                q.texel[2] = frame_->texelAt(r, t);
                q.texel[3] = frame_->texelAt(l, t);
                quads.push_back(q);
            }
            // Advances past skipped cells too, so that the cells after them keep their place.
            srcX += sx[col];
            dstX += dx[col];
        }
        srcY += sy[row];
        dstY += dy[row];
    }
    return quads;
}

void NineSliceSprite::draw(Canvas& canvas, const Affine& toWorld, float opacity) {
    if (!frame_ || !frame_->getTexture()) return;
    const Color3B c = getColor();
    // Adding 0.5 rounds to the nearest step: opacity 0.5 becomes 128, and 1 stays 255.
    const Color4B tint{c.r, c.g, c.b, static_cast<std::uint8_t>(opacity * 255.0f + 0.5f)};
    // The caps show at the node's own scale (its less stretched axis, as for
    // a sprite); the middle only stretches them.
    const float detail = std::min(std::hypot(toWorld.a, toWorld.b), std::hypot(toWorld.c, toWorld.d)) /
                         Director::getInstance().getPixelsPerPoint();
    for (TexturedQuad q : computeQuads()) {
        for (Vec2& p : q.corner) p = toWorld.apply(p);
        q.detail = detail;
        canvas.drawTexture(*frame_->getTexture(), q, tint);
    }
}

}  // namespace engine
