/*
 * Scrolls a container node vertically by changing its position, which setContentOffset() keeps
 * within the range. Touch callbacks drag it through scrollBy() and measure the finger's speed;
 * once the touch ends, update() carries the content on at that speed until it fades or hits a
 * limit. The velocity is the state that links the two phases: non-zero with no drag means a glide.
 */
#include "engine/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/clock.h"
#include "engine/touch.h"

namespace engine {
namespace {
constexpr float kGlideStopSpeed = 5;           // points per second
constexpr float kGlideDecayPerSecond = 0.05f;  // speed kept after one second of gliding
}  // namespace

Ref<ScrollView> ScrollView::create(Size viewSize, Ref<Node> container) {
    Ref<ScrollView> v = make<ScrollView>();
    v->initWithViewSize(viewSize, std::move(container));
    return v;
}

bool ScrollView::initWithViewSize(Size viewSize, Ref<Node> container) {
    Layer::init();
    setContentSize(viewSize);
    setContainer(std::move(container));
    Ref<TouchListener> l = TouchListener::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [this](Touch* t, TouchEvent*) { return touchBegan(t->getLocation()); };
    l->onTouchMoved = [this](Touch* t, TouchEvent*) {
        touchMoved(t->getLocation(), t->getPreviousLocation());
    };
    l->onTouchEnded = [this](Touch*, TouchEvent*) { touchEnded(); };
    l->onTouchCancelled = [this](Touch*, TouchEvent*) { touchEnded(); };
    // Dropping earlier listeners first keeps a repeated init from handling each touch twice.
    removeTouchListeners();
    addTouchListener(l);
    return true;
}

void ScrollView::setViewSize(Size s) { setContentSize(s); }

void ScrollView::setContainer(Ref<Node> container) {
    if (container_) removeChild(container_);
    // Never left null, as the offset methods use the container unchecked.
    container_ = container ? std::move(container) : Node::create();
    container_->setAnchorPoint({0, 0});
    addChild(container_);
}

float ScrollView::getMinOffsetY() const {
    const float h = container_->getContentSize().height * container_->getScaleY();
    // A view 300 high over content 1000 high gives -700; content 200 high gives 0, so nothing
    // scrolls. Capping at 0 also keeps the lower bound from passing the upper one, which
    // std::clamp requires.
    return std::min(0.0f, getContentSize().height - h);
}

float ScrollView::getMaxOffsetY() const { return 0; }

void ScrollView::setContentOffset(Vec2 offset) {
    offset.y = std::clamp(offset.y, getMinOffsetY(), getMaxOffsetY());
    container_->setPosition(offset);
}

Vec2 ScrollView::getContentOffset() const { return container_->getPosition(); }

void ScrollView::scrollBy(float dy) {
    const Vec2 p = container_->getPosition();
    // Content placed outside the range (before it was measured) is left
    // alone until the player moves it, then pulled into range.
    setContentOffset({p.x, p.y + dy});
}

bool ScrollView::touchBegan(Vec2 world) {
    if (!touchEnabled_ || !isEffectivelyVisible() || !containsWorldPoint(world)) return false;
    dragging_ = true;
    // Touching gliding content stops it.
    velocity_ = 0;
    lastMoveDy_ = 0;
    lastMoveTime_ = Clock::nowMs();
    return true;
}

void ScrollView::touchMoved(Vec2 world, Vec2 previous) {
    if (!dragging_) return;
    const float dy = convertToNodeSpace(world).y - convertToNodeSpace(previous).y;
    scrollBy(dy);
    const double now = Clock::nowMs();
    const double dtMs = now - lastMoveTime_;
    // A move of 8 points in 16 ms gives 500 points per second. Two moves at the same clock reading
    // keep the earlier speed instead of dividing by zero.
    if (dtMs > 0) velocity_ = static_cast<float>(dy / (dtMs / 1000.0));
    lastMoveDy_ = dy;
    lastMoveTime_ = now;
}

void ScrollView::touchEnded() {
    dragging_ = false;
    // A finger that stopped before it let go does not glide.
    if (Clock::nowMs() - lastMoveTime_ > 100) velocity_ = 0;
}

void ScrollView::onEnter() {
    Layer::onEnter();
    scheduleUpdate();
}

double ScrollView::secondsUntilUpdateMatters() const {
    // Must agree with the early return in update(): answering kNoDeadline during a glide would let
    // the scheduler report that no frame is needed.
    return !dragging_ && velocity_ != 0 ? 0 : kNoDeadline;
}

void ScrollView::update(float dt) {
    if (dragging_ || velocity_ == 0 || dt <= 0) return;
    const float before = container_->getPositionY();
    scrollBy(velocity_ * dt);
    // Raising to the power dt makes the decay independent of frame rate: 1000 points per second
    // falls to about 224 after half a second and 50 after one.
    velocity_ *= std::pow(kGlideDecayPerSecond, dt);
    // An unchanged position means the limit was reached, so the glide ends there rather than
    // asking for frames that move nothing.
    if (std::fabs(velocity_) < kGlideStopSpeed || container_->getPositionY() == before) velocity_ = 0;
}

}  // namespace engine
