/*
 * Builds sprites from frame names, frames, image files or textures, and draws one as a textured
 * quad. The create functions ignore the initialiser's result, so a failed lookup still yields a
 * sprite, just one without a frame. The initialisers that find a picture end in setFrame, which
 * takes the content size from it. When drawing, getQuad works out the corners in the sprite's own
 * space and draw carries them to world space.
 */
#include "engine/sprite.h"

#include <cstdio>
#include <set>
#include <utility>

#include "engine/canvas.h"
#include "engine/missing_asset.h"
#include "engine/sprite_frame_cache.h"

namespace engine {

// The static set remembers each kind and name pair for the life of the process, so a sprite
// rebuilt every frame does not flood stderr.
void reportMissing(const char* kind, const std::string& name) {
    static std::set<std::pair<std::string, std::string>> reported;
    if (reported.emplace(kind, name).second)
        std::fprintf(stderr, "engine: %s \"%s\" is missing\n", kind, name.c_str());
}

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Ref<Sprite> Sprite::create() {
    Ref<Sprite> s = make<Sprite>();
    s->init();
    return s;
}

Ref<Sprite> Sprite::createWithFrameName(const std::string& frameName) {
    Ref<Sprite> s = make<Sprite>();
    s->initWithFrameName(frameName);
    return s;
}

Ref<Sprite> Sprite::createWithFrame(Ref<SpriteFrame> frame) {
    Ref<Sprite> s = make<Sprite>();
    s->initWithFrame(std::move(frame));
    return s;
}

Ref<Sprite> Sprite::createWithFile(const std::string& file) {
    Ref<Sprite> s = make<Sprite>();
    s->initWithFile(file);
    return s;
}

Ref<Sprite> Sprite::createWithTexture(Ref<Texture> texture) {
    Ref<Sprite> s = make<Sprite>();
    s->initWithFrame(SpriteFrame::createWithTexture(std::move(texture)));
    return s;
}

bool Sprite::init() { return true; }

bool Sprite::initWithFrameName(const std::string& frameName) {
    Ref<SpriteFrame> f = SpriteFrameCache::getInstance().getFrameOrReport(frameName);
    return f && initWithFrame(std::move(f));
}

bool Sprite::initWithFrame(Ref<SpriteFrame> frame) {
    if (!frame) return false;
    setFrame(std::move(frame));
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Ref<Texture> t = TextureCache::getInstance().get(file);
    if (!t) return false;  // the cache has named the file
    return initWithFrame(SpriteFrame::createWithTexture(std::move(t)));
}

void Sprite::setFrame(Ref<SpriteFrame> frame) {
    // This compares frame objects, not their contents. Setting the current frame again therefore
    // keeps a content size that was set by hand.
    if (frame == frame_) return;
    // The size has to be read before the move below empties the parameter.
    const Size size = frame ? frame->getOriginalSize() : Size();
    frame_ = std::move(frame);
    // An animation's next frame: the same box, another picture in it.
    if (size == getContentSize()) {
        markRedrawn();
        return;
    }
    setContentSize(size);
    markSceneChanged();
}

bool Sprite::setFrameName(const std::string& frameName) {
    Ref<SpriteFrame> f = SpriteFrameCache::getInstance().getFrameOrReport(frameName);
    if (!f) return false;
    setFrame(std::move(f));
    return true;
}

void Sprite::setFlippedX(bool f) {
    if (f == flipX_) return;
    flipX_ = f;
    markSceneChanged();
}

void Sprite::setFlippedY(bool f) {
    if (f == flipY_) return;
    flipY_ = f;
    markSceneChanged();
}

// Example for one axis: original width 100, trimmed width 60, offset 10 and content width 200 give
// sx = 2, x0 = (20 + 10) * 2 = 60 and x1 = 60 + 120 = 180.
bool Sprite::getQuad(TexturedQuad& q) const {
    if (!frame_ || !frame_->getTexture()) return false;
    const Size content = getContentSize();
    const Size original = frame_->getOriginalSize();
    const Size rect = frame_->getRectSize();
    // The original size is a divisor just below, so an empty one must leave here.
    if (original.isEmpty() || content.isEmpty()) return false;
    const float sx = content.width / original.width, sy = content.height / original.height;
    const Vec2 off = frame_->getOffset();
    // The trimmed picture sits centred in the original, moved by the offset.
    const float x0 = ((original.width - rect.width) * 0.5f + off.x) * sx;
    const float y0 = ((original.height - rect.height) * 0.5f + off.y) * sy;
    const float x1 = x0 + rect.width * sx, y1 = y0 + rect.height * sy;
    q.corner[0] = {x0, y0};
    q.corner[1] = {x1, y0};
    q.corner[2] = {x1, y1};
    q.corner[3] = {x0, y1};
    // The corners are in points, but texelAt expects picture pixels, hence the second, unscaled
    // size.
    const Size px = frame_->getRectInPixels().size;
    float left = 0, right = px.width, top = 0, bottom = px.height;
    if (flipX_) std::swap(left, right);
    if (flipY_) std::swap(top, bottom);
    // Corner 0 has the lowest y with y up, while picture pixels count downwards, so it pairs with
    // the bottom row.
    q.texel[0] = frame_->texelAt(left, bottom);
    q.texel[1] = frame_->texelAt(right, bottom);
    q.texel[2] = frame_->texelAt(right, top);
    q.texel[3] = frame_->texelAt(left, top);
    return true;
}

void Sprite::draw(Canvas& canvas, const Affine& toWorld, float opacity) {
    TexturedQuad q;
    if (!getQuad(q)) return;
    for (Vec2& c : q.corner) c = toWorld.apply(c);
    const Color3B c = getColor();
    // Adding a half rounds to nearest: opacity 0.5 gives 127.5 + 0.5 = 128. Opacity is expected in
    // 0 to 1 to fit the byte.
    canvas.drawTexture(*frame_->getTexture(), q,
                       {c.r, c.g, c.b, static_cast<std::uint8_t>(opacity * 255.0f + 0.5f)});
}

}  // namespace engine
