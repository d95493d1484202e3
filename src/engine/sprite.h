#pragma once
#include <string>

#include "engine/canvas.h"
#include "engine/node.h"
#include "engine/sprite_frame.h"

namespace engine {

// Draws one sprite frame, stretched to the content size (which is the
// frame's original size in points unless set). Anchor (0.5, 0.5).
// A sprite of a missing frame or file is empty (nothing drawn, size 0) and
// names what is missing on stderr once.
class Sprite : public Node {
public:
    static Ref<Sprite> create();
    static Ref<Sprite> createWithFrameName(const std::string& frameName);
    static Ref<Sprite> createWithFrame(Ref<SpriteFrame> frame);
    // A whole image file (resolved through Files).
    static Ref<Sprite> createWithFile(const std::string& file);
    static Ref<Sprite> createWithTexture(Ref<Texture> texture);

    Sprite();
    bool init() override;
    // Initialisers for subclasses; each returns false (and leaves the sprite
    // empty) when the frame or file is missing.
    bool initWithFrameName(const std::string& frameName);
    bool initWithFrame(Ref<SpriteFrame> frame);
    bool initWithFile(const std::string& file);

    // Shows another frame and takes its original size as content size.
    void setFrame(Ref<SpriteFrame> frame);
    // False (sprite unchanged) when the frame is missing.
    bool setFrameName(const std::string& frameName);
    SpriteFrame* getFrame() const { return frame_; }
    bool isEmpty() const { return !frame_; }

    void setFlippedX(bool f);
    void setFlippedY(bool f);
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    void draw(Canvas& canvas, const Affine& toWorld, float opacity) override;
    // The quad this sprite draws, in its own space (for tests and subclasses).
    bool getQuad(TexturedQuad& out) const;

private:
    Ref<SpriteFrame> frame_;
    bool flipX_ = false, flipY_ = false;
};

}  // namespace engine
