#pragma once
#include "engine/layer.h"

namespace engine {

// A vertically scrolling window onto a container node. The view shows the
// rectangle (0, 0, view width, view height) of its own space and clips its
// children to it; dragging moves the container up and down between
// (view height - container height) (its top at the view's top) and 0 (its
// bottom at the view's bottom). A container shorter than the view does not
// scroll. A drag that ends with speed glides to a stop.
class ScrollView : public Layer {
public:
    // One step of a mouse wheel or an arrow key, in points.
    static constexpr float kLinePoints = 40;

    static Ref<ScrollView> create(Size viewSize, Ref<Node> container = nullptr);
    bool initWithViewSize(Size viewSize, Ref<Node> container);

    void setViewSize(Size s);
    Size getViewSize() const { return getContentSize(); }
    // Replaces the container (a new empty node when null).
    void setContainer(Ref<Node> container);
    Node* getContainer() const { return container_; }

    // The container's position; y is limited to the scroll range.
    void setContentOffset(Vec2 offset);
    Vec2 getContentOffset() const;
    float getMinOffsetY() const;
    float getMaxOffsetY() const;
    // Moves the content by dy points (positive = content moves up).
    void scrollBy(float dy);
    bool isDragging() const { return dragging_; }

    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }

    bool clipsChildren() const override { return true; }
    void update(float dt) override;
    // Frames only while the content glides.
    double secondsUntilUpdateMatters() const override;
    void onEnter() override;

private:
    bool touchBegan(Vec2 world);
    void touchMoved(Vec2 world, Vec2 previous);
    void touchEnded();
    Ref<Node> container_;
    bool dragging_ = false;
    bool touchEnabled_ = true;
    float velocity_ = 0;  // points per second, after a drag
    float lastMoveDy_ = 0;
    double lastMoveTime_ = 0;
};

}  // namespace engine
