/*
 * Keeps the tree of nodes, their cached local transforms and the recursive walk that draws them.
 * Property setters store a value and mark what depends on it as stale: the local matrix is rebuilt
 * on the next getNodeToParentTransform(), and the child list is sorted on the next visit() or
 * getChildren(). The addChild() overloads go through insertChild(), which links both ways,
 * children_ as owning Refs and parent_ as a plain pointer, then enters the child if the parent is
 * running. visit() multiplies transforms and opacity down the tree on the way to draw().
 */
#include "engine/node.h"

#include <algorithm>

#include "engine/canvas.h"
#include "engine/director.h"

namespace engine {
namespace {

// Shared by all nodes and counted up, so that a later arrival_ breaks ties between siblings of
// equal z-order.
unsigned nextArrival = 0;

}  // namespace

Ref<Node> Node::create() {
    Ref<Node> n = make<Node>();
    n->init();
    return n;
}

Node::Node() : arrival_(nextArrival++) {}

// The managers are given this node as a raw pointer, so their entries have to go before the memory
// does. Children held by another Ref outlive the node, and clearing parent_ stops them from
// walking up into it.
Node::~Node() {
    Director& d = Director::getInstance();
    d.getActionManager().removeAllActionsFromTarget(this);
    d.getScheduler().unscheduleAllFor(this);
    d.getEventDispatcher().removeListenersForNode(this);
    for (Ref<Node>& c : children_) c->parent_ = nullptr;
}

bool Node::init() { return true; }

void Node::markSceneChanged() { Director::getInstance().markSceneChanged(); }

void Node::markRedrawn() { Director::getInstance().markNodeRedrawn(*this); }

void Node::setPosition(Vec2 p) {
    if (p == position_) return;
    position_ = p;
    transformDirty_ = true;
    markSceneChanged();
}

void Node::setAnchorPoint(Vec2 a) {
    if (a == anchor_) return;
    anchor_ = a;
    transformDirty_ = true;
    markSceneChanged();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

void Node::setContentSize(Size s) {
    if (s == contentSize_) return;
    contentSize_ = s;
    // The anchor in points is a fraction of the size, so a resize shifts the matrix too.
    transformDirty_ = true;
    markSceneChanged();
    onContentSizeChanged();
}

void Node::setScaleX(float sx) {
    if (sx == scaleX_) return;
    scaleX_ = sx;
    transformDirty_ = true;
    markSceneChanged();
}

void Node::setScaleY(float sy) {
    if (sy == scaleY_) return;
    scaleY_ = sy;
    transformDirty_ = true;
    markSceneChanged();
}

void Node::setRotation(float degrees) {
    if (degrees == rotation_) return;
    rotation_ = degrees;
    transformDirty_ = true;
    markSceneChanged();
}

void Node::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    markSceneChanged();
}

void Node::setOpacity(std::uint8_t o) {
    if (o == opacity_) return;
    opacity_ = o;
    markSceneChanged();
}

void Node::setColor(Color3B c) {
    if (c == color_) return;
    color_ = c;
    markSceneChanged();
}

// --- Tree -----------------------------------------------------------------

void Node::addChild(Ref<Node> child) {
    if (!child) return;
    // Read before the call, because std::move(child) among the same arguments could empty the Ref
    // first.
    const int z = child->zOrder_;
    insertChild(std::move(child), z);
}

void Node::addChild(Ref<Node> child, int zOrder) { insertChild(std::move(child), zOrder); }

void Node::addChild(Ref<Node> child, int zOrder, int tag) {
    if (!child) return;
    child->tag_ = tag;
    insertChild(std::move(child), zOrder);
}

void Node::addChild(Ref<Node> child, int zOrder, const std::string& name) {
    if (!child) return;
    child->name_ = name;
    insertChild(std::move(child), zOrder);
}

void Node::insertChild(Ref<Node> child, int zOrder) {
    assert(child && child.get() != this && "a node cannot be its own child");
    // Still guards builds where assert is compiled out. The ancestor test keeps the tree free of
    // cycles, which would make the parent_ walks endless.
    if (!child || child.get() == this || child->isAncestorOf(this)) return;
    // Passing false keeps the child's actions and callbacks through the move. This must precede
    // the parent_ assignment, since removeChild() compares parent_ and resets it to null.
    if (child->parent_) child->removeFromParent(false);
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->arrival_ = nextArrival++;
    children_.push_back(child);
    childrenUnsorted_ = true;
    markSceneChanged();
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanupChild) {
    if (!child || child->parent_ != this) return;
    Ref<Node> hold(child);  // keeps it alive through onExit and cleanup
    if (child->running_) child->onExit();
    if (cleanupChild) child->cleanup();
    // Looked up only now because onExit() and cleanup() are virtual and may have changed
    // children_, which would invalidate an earlier iterator.
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const Ref<Node>& c) { return c.get() == child; });
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
    markSceneChanged();
}

void Node::removeFromParent(bool cleanupSelf) {
    if (parent_) parent_->removeChild(this, cleanupSelf);
}

void Node::removeAllChildren(bool cleanupChildren) {
    std::vector<Ref<Node>> old;
    // With children_ emptied first, a child added by an onExit() or cleanup() override lands in
    // the fresh list and is kept, while old keeps the removed ones alive.
    old.swap(children_);
    for (Ref<Node>& c : old) {
        if (c->running_) c->onExit();
        if (cleanupChildren) c->cleanup();
        c->parent_ = nullptr;
    }
    if (!old.empty()) markSceneChanged();
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanupChild);
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenUnsorted_) return;
    // For example, (z, arrival) pairs (0, 5), (-1, 7), (0, 3) become (-1, 7), (0, 3), (0, 5).
    // visit() relies on negative z-orders coming first.
    std::stable_sort(children_.begin(), children_.end(), [](const Ref<Node>& a, const Ref<Node>& b) {
        if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
        return a->arrival_ < b->arrival_;
    });
    childrenUnsorted_ = false;
}

const std::vector<Ref<Node>>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

Node* Node::getChildByTag(int tag) const {
    // Searches direct children in the list's present order, without sorting, so with duplicate
    // tags the match can change after a sort.
    for (const Ref<Node>& c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const Ref<Node>& c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

bool Node::isAncestorOf(const Node* n) const {
    for (const Node* p = n ? n->parent_ : nullptr; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

void Node::setLocalZOrder(int z) {
    if (z == zOrder_) return;
    zOrder_ = z;
    arrival_ = nextArrival++;
    if (parent_) parent_->childrenUnsorted_ = true;
    markSceneChanged();
}

bool Node::isEffectivelyVisible() const {
    if (!running_) return false;
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

void Node::onEnter() {
    // Set before the children are entered, so that insertChild() enters a child added by one of
    // their onEnter() overrides. The loop walks a copy because such a call may change children_.
    running_ = true;
    std::vector<Ref<Node>> snapshot = children_;
    for (Ref<Node>& c : snapshot)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onExit() {
    std::vector<Ref<Node>> snapshot = children_;
    for (Ref<Node>& c : snapshot)
        if (c->parent_ == this && c->running_) c->onExit();
    running_ = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    std::vector<Ref<Node>> snapshot = children_;
    for (Ref<Node>& c : snapshot) c->cleanup();
}

// --- Transforms ------------------------------------------------------------

const Affine& Node::getNodeToParentTransform() const {
    if (!transformDirty_) return localTransform_;
    const Vec2 ap = getAnchorPointInPoints();
    // Without rotation the product below reduces to this. Position (100, 50), size 40 x 20, anchor
    // (0.5, 0.5) and scale 2 give ap = (20, 10) and an offset of (60, 30), so the anchor lands at
    // 60 + 20 * 2 = 100, 30 + 10 * 2 = 50.
    if (rotation_ == 0) {
        localTransform_ = {
            scaleX_, 0, 0, scaleY_, position_.x - ap.x * scaleX_, position_.y - ap.y * scaleY_};
    } else {
        // Applied right to left: anchor to the origin, scale, rotate, then move to the position.
        localTransform_ = Affine::translation(position_.x, position_.y) *
                          Affine::rotationClockwise(rotation_) * Affine::scaling(scaleX_, scaleY_) *
                          Affine::translation(-ap.x, -ap.y);
    }
    transformDirty_ = false;
    return localTransform_;
}

Affine Node::getNodeToWorldTransform() const {
    Affine t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Affine Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(Vec2 world) const { return getWorldToNodeTransform().apply(world); }

Vec2 Node::convertToNodeSpaceAR(Vec2 world) const {
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpace(Vec2 local) const { return getNodeToWorldTransform().apply(local); }

Vec2 Node::convertToWorldSpaceAR(Vec2 local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyRect({0, 0, contentSize_.width, contentSize_.height});
}

bool Node::containsWorldPoint(Vec2 world) const {
    // Testing in node space keeps the hit exact for a rotated node, where getBoundingBox() would
    // be too large.
    const Vec2 p = convertToNodeSpace(world);
    return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(p);
}

bool Node::isWorldPointUnclipped(Vec2 world) const {
    // Starts at the parent, so the node's own clipping does not count.
    for (const Node* p = parent_; p; p = p->parent_)
        if (p->clipsChildren() && !p->containsWorldPoint(world)) return false;
    return true;
}

// --- Drawing ---------------------------------------------------------------

void Node::visit(Canvas& canvas, const Affine& parentToWorld, float parentOpacity) {
    if (!visible_) return;
    const float opacity = parentOpacity * static_cast<float>(opacity_) / 255.0f;
    // Children multiply by this value, so the whole subtree would be invisible and is skipped.
    if (opacity <= 0) return;
    const Affine world = parentToWorld * getNodeToParentTransform();
    sortChildrenIfNeeded();
    const bool clip = clipsChildren();
    if (clip) {
        // Four mapped corners rather than a rect, so a rotated clip area keeps its shape. It is
        // pushed before any child is drawn, so children behind the node are clipped too.
        const Vec2 corner[4] = {world.apply({0, 0}), world.apply({contentSize_.width, 0}),
                                world.apply({contentSize_.width, contentSize_.height}),
                                world.apply({0, contentSize_.height})};
        canvas.pushClip(corner);
    }
    std::size_t i = 0;
    // The count is fixed for both loops, so visiting and drawing must not add or remove children
    // of this node.
    const std::size_t n = children_.size();
    // With z-orders -2, -1, 0, 3 this stops at i = 2; the node draws itself, and the second loop
    // goes on from there.
    for (; i < n && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(canvas, world, opacity);
    canvas.beginNode(*this, world, opacity);
    draw(canvas, world, opacity);
    canvas.endNode();
    for (; i < n; ++i) children_[i]->visit(canvas, world, opacity);
    if (clip) canvas.popClip();
}

void Node::draw(Canvas&, const Affine&, float) {}

}  // namespace engine
