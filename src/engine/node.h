#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/frame_deadline.h"
#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

class Action;
class Canvas;
class Scene;
class TouchListener;

// A node of the scene graph. Position is in the parent's space, the anchor
// is a fraction of the content size (the point that sits on the position
// and about which the node rotates and scales); rotation in degrees,
// clockwise. Children are drawn in z-order, then in the order they were
// added or last re-z-ordered; children with a negative z-order are drawn
// before their parent. A child's space has its origin at the bottom-left
// corner of the parent's content box.
//
// Lifetime: a parent holds its children. Actions, scheduled callbacks and
// touch listeners of a node run only while it is in the running scene, and
// die with it.
class Node : public RefCounted {
public:
    static Ref<Node> create();
    Node();
    ~Node() override;

    // Initialisation that subclasses override and may run again to rebuild
    // themselves (after removeAllChildren()). Returns false on failure.
    virtual bool init();

    // --- Transform -----------------------------------------------------
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // Fractions of the content size; (0, 0) for plain nodes and layers,
    // (0.5, 0.5) for sprites, labels, nine-slice sprites and menu items.
    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    // The anchor in points of the node's own space.
    Vec2 getAnchorPointInPoints() const;

    // Points. Sprites and labels set their own; a nine-slice sprite stretches to it.
    virtual void setContentSize(Size s);
    Size getContentSize() const { return contentSize_; }

    void setScale(float s) {
        setScaleX(s);
        setScaleY(s);
    }
    void setScale(float sx, float sy) {
        setScaleX(sx);
        setScaleY(sy);
    }
    void setScaleX(float sx);
    void setScaleY(float sy);
    // The x scale; use getScaleX/getScaleY when they differ.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // --- Appearance ----------------------------------------------------
    void setVisible(bool v);
    bool isVisible() const { return visible_; }
    // 0..255; multiplied through the tree, so a parent's fade fades its children.
    virtual void setOpacity(std::uint8_t o);
    std::uint8_t getOpacity() const { return opacity_; }
    // Tint of this node's own drawing (sprites, labels, colour layers); not inherited.
    virtual void setColor(Color3B c);
    Color3B getColor() const { return color_; }

    // --- Tree ----------------------------------------------------------
    // Adds a child at the given z-order (the child's own z-order when
    // omitted). A child that has a parent is moved from it.
    void addChild(Ref<Node> child);
    void addChild(Ref<Node> child, int zOrder);
    void addChild(Ref<Node> child, int zOrder, int tag);
    void addChild(Ref<Node> child, int zOrder, const std::string& name);
    // cleanup stops the actions and scheduled callbacks of the removed
    // subtree; without it they pause and go on when it is added again.
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    Node* getParent() const { return parent_; }
    // Sorted in drawing order.
    const std::vector<Ref<Node>>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    bool isAncestorOf(const Node* n) const;

    // z-order among siblings ("depth"). Setting a new value also puts the
    // node last among the siblings of equal z-order.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return zOrder_; }

    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }
    void setName(const std::string& n) { name_ = n; }
    const std::string& getName() const { return name_; }

    // True while the node is part of the running scene.
    bool isRunning() const { return running_; }
    // Running and visible together with all its ancestors.
    bool isEffectivelyVisible() const;
    // Called when the node joins / leaves the running scene (children after / before the parent).
    virtual void onEnter();
    virtual void onExit();
    // Stops the node's actions and scheduled callbacks (and its children's).
    virtual void cleanup();

    // --- Space conversions and hit tests -------------------------------
    // Maps the node's space to the parent's space.
    const Affine& getNodeToParentTransform() const;
    // Maps the node's space to the world (the scene, window points).
    Affine getNodeToWorldTransform() const;
    Affine getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    // Relative to the anchor point.
    Vec2 convertToNodeSpaceAR(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    Vec2 convertToWorldSpaceAR(Vec2 local) const;
    // The content box in the parent's space (axis-aligned around it when rotated).
    Rect getBoundingBox() const;
    // True when the world point lies in the content box, (0, 0, w, h) in node space.
    bool containsWorldPoint(Vec2 world) const;
    // False when an ancestor that clips its children (a scroll view) cuts the point away.
    bool isWorldPointUnclipped(Vec2 world) const;

    // --- Actions -------------------------------------------------------
    // Starts the action on this node; it runs while the node is running.
    Action* runAction(Ref<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    // Actions started and not yet finished or stopped.
    int getNumberOfRunningActions() const;

    // --- Scheduling ----------------------------------------------------
    // update(dt) every frame while the node runs.
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isUpdateScheduled() const;
    virtual void update(float dt);
    // Seconds until update() next does something (the frame loop may sleep
    // until then); 0 = every frame, kNoDeadline = only after an input or a
    // change of the scene. What update() watches must be asked here too.
    virtual double secondsUntilUpdateMatters() const { return 0; }
    // Calls fn once after delay seconds (of frames while the node runs).
    // A key names the call so that it can be cancelled or replaced.
    void scheduleOnce(std::function<void()> fn, float delaySeconds, const std::string& key);
    // Calls fn(dt) every interval seconds (0 = every frame).
    void schedule(std::function<void(float)> fn, float intervalSeconds, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAll();

    // --- Touch ---------------------------------------------------------
    // Registers a single-touch listener at this node's scene-graph
    // priority (drawn on top = asked first). It is removed with the node.
    void addTouchListener(Ref<TouchListener> listener);
    void removeTouchListeners();

    // --- Drawing (used by the backend) ---------------------------------
    // Draws this node and its subtree; parentOpacity in 0..1.
    void visit(Canvas& canvas, const Affine& parentToWorld, float parentOpacity);
    // Draws the node itself in its own space (toWorld maps it to the world).
    virtual void draw(Canvas& canvas, const Affine& toWorld, float opacity);
    // Clipping nodes (scroll views) return true and their clip rect in node space.
    virtual bool clipsChildren() const { return false; }

protected:
    // Marks the scene as changed (the backend redraws the next frame).
    static void markSceneChanged();
    // Only this node's own picture changed: its place, size, children and
    // everything else on screen are as they were.
    void markRedrawn();
    virtual void onContentSizeChanged() {}

private:
    void insertChild(Ref<Node> child, int zOrder);
    void sortChildrenIfNeeded() const;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_;

    int zOrder_ = 0;
    unsigned arrival_ = 0;
    int tag_ = -1;
    std::string name_;
    bool running_ = false;

    Node* parent_ = nullptr;
    mutable std::vector<Ref<Node>> children_;
    mutable bool childrenUnsorted_ = false;

    mutable Affine localTransform_;
    mutable bool transformDirty_ = true;
};

// The node's size as drawn in its parent's space: the content size times the
// scale, before any rotation. Windows and the header bar lay out by it.
inline float widthOf(const Node* node) { return node->getContentSize().width * node->getScaleX(); }
inline float heightOf(const Node* node) { return node->getContentSize().height * node->getScaleY(); }

}  // namespace engine
