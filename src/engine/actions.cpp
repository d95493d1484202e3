/*
 * The concrete actions: moves, fades, turns, scales, instants and frame animation. Starting one
 * reads the target's present value where the action needs it; after that update(t) works out the
 * state from start, end and t instead of adding to the last frame, so uneven frames build up no
 * error. The base class's step() supplies t and ends with t = 1. Clones are made from the values
 * given at creation, not from the captured start, so a copy begins where its own target stands.
 */
#include "engine/actions.h"

#include <algorithm>
#include <cmath>

#include "engine/action_time.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {
namespace {

// One coordinate of a cubic curve: a at t = 0, d at t = 1, pulled towards b and c between. At t =
// 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, so 0, 0, 10, 10 gives 5.
float cubicBezier(float a, float b, float c, float d, float t) {
    const float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

}  // namespace

// --- Move ------------------------------------------------------------------

Ref<MoveTo> MoveTo::create(float duration, Vec2 target) {
    return Ref<MoveTo>(new MoveTo(duration, target, false));
}

// For a relative move end_ holds the offset itself; otherwise it holds the destination and the
// offset depends on where the target stands now. From (10, 0) to (30, 0) delta_ is (20, 0).
void MoveTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getPosition();
    if (relative_) {
        delta_ = end_;
    } else {
        delta_ = end_ - start_;
    }
}

void MoveTo::update(float t) {
    if (!target_) return;
    // The end state is exact, not start + delta rounded.
    if (t >= 1)
        target_->setPosition(relative_ ? start_ + delta_ : end_);
    else
        target_->setPosition(start_ + delta_ * t);
}

Ref<FiniteTimeAction> MoveTo::cloneFinite() const {
    return Ref<MoveTo>(new MoveTo(duration_, end_, relative_));
}

Ref<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    return Ref<MoveBy>(new MoveBy(duration, delta, true));
}

// Copies end_, the offset given at creation, because delta_ is filled in only when the action
// starts.
Ref<FiniteTimeAction> MoveBy::cloneFinite() const { return MoveBy::create(duration_, end_); }

// --- Bezier ------------------------------------------------------------------

Ref<BezierTo> BezierTo::create(float duration, const BezierConfig& config) {
    return Ref<BezierTo>(new BezierTo(duration, config));
}

void BezierTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getPosition();
}

// The control points are used as positions in the same space as the target's own, not as offsets
// from the start.
void BezierTo::update(float t) {
    if (!target_) return;
    if (t >= 1) {
        target_->setPosition(config_.endPosition);
        return;
    }
    const BezierConfig& c = config_;
    target_->setPosition({cubicBezier(start_.x, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t),
                          cubicBezier(start_.y, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t)});
}

Ref<FiniteTimeAction> BezierTo::cloneFinite() const { return BezierTo::create(duration_, config_); }

// --- Fade ------------------------------------------------------------------

Ref<FadeTo> FadeTo::create(float duration, std::uint8_t opacity) {
    return Ref<FadeTo>(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    from_ = target->getOpacity();
}

// Worked out in float and rounded to the nearest step: from 0 to 255 at t = 0.5 gives 127.5, set
// as 128.
void FadeTo::update(float t) {
    if (!target_) return;
    const float v = static_cast<float>(from_) + (static_cast<float>(to_) - static_cast<float>(from_)) * t;
    target_->setOpacity(t >= 1 ? to_ : static_cast<std::uint8_t>(std::lround(v)));
}

Ref<FiniteTimeAction> FadeTo::cloneFinite() const { return FadeTo::create(duration_, to_); }

// --- Rotate ------------------------------------------------------------------

Ref<RotateTo> RotateTo::create(float duration, float degrees) {
    return Ref<RotateTo>(new RotateTo(duration, degrees));
}

// fmod keeps the sign and leaves less than a full turn, so one correction is enough. From 350 to
// 10 the difference is -340, which becomes 20: the node turns forward through 360.
void RotateTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getRotation();
    // The short way round: delta in (-180, 180].
    float delta = std::fmod(to_ - start_, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta <= -180) delta += 360;
    delta_ = delta;
}

void RotateTo::update(float t) {
    if (!target_) return;
    // On the way the angle may leave the usual range, as 370 does when turning from 350 to 10; the
    // last update sets the requested 10 itself.
    target_->setRotation(t >= 1 ? to_ : start_ + delta_ * t);
}

Ref<FiniteTimeAction> RotateTo::cloneFinite() const { return RotateTo::create(duration_, to_); }

Ref<RotateBy> RotateBy::create(float duration, float degrees) {
    return Ref<RotateBy>(new RotateBy(duration, degrees));
}

// The delta is not shortened as in RotateTo, so 720 makes two full turns.
void RotateBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

Ref<FiniteTimeAction> RotateBy::cloneFinite() const { return RotateBy::create(duration_, delta_); }

// --- Scale -------------------------------------------------------------------

Ref<ScaleTo> ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

Ref<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return Ref<ScaleTo>(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    // The end scales are set as given, free of the rounding in start + difference.
    if (t >= 1) {
        target_->setScale(endX_, endY_);
        return;
    }
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

Ref<FiniteTimeAction> ScaleTo::cloneFinite() const { return ScaleTo::create(duration_, endX_, endY_); }

// --- Delay and instants --------------------------------------------------------

Ref<DelayTime> DelayTime::create(float duration) { return Ref<DelayTime>(new DelayTime(duration)); }

Ref<FiniteTimeAction> DelayTime::cloneFinite() const { return DelayTime::create(duration_); }
// A delay never changes its target, so all the time left is quiet: 0.4 s into a 1 s delay this
// gives 0.59999, just short of the end by the tolerance.
double DelayTime::quietSecondsAt(double time) const { return secondsUntilEnd(time, duration_); }

Ref<CallFunc> CallFunc::create(std::function<void()> fn) {
    return Ref<CallFunc>(new CallFunc(std::move(fn)));
}

// Clearing called_ lets the same object run its function again when it is started again.
void CallFunc::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    called_ = false;
}

void CallFunc::update(float t) {
    if (t < 1 || called_ || !target_) return;
    // Set before the call, so an update(1) that arrives from inside the function does not call it
    // a second time, and no member is touched after it.
    called_ = true;
    if (fn_) {
        std::function<void()> fn = fn_;  // the call may free this action
        fn();
    }
}

Ref<FiniteTimeAction> CallFunc::cloneFinite() const { return CallFunc::create(fn_); }

Ref<Show> Show::create() { return Ref<Show>(new Show); }
// Progress below 1 changes nothing; the node is switched when the action reaches its end.
void Show::update(float t) {
    if (t >= 1 && target_) target_->setVisible(true);
}
Ref<FiniteTimeAction> Show::cloneFinite() const { return Show::create(); }

Ref<Hide> Hide::create() { return Ref<Hide>(new Hide); }
void Hide::update(float t) {
    if (t >= 1 && target_) target_->setVisible(false);
}
Ref<FiniteTimeAction> Hide::cloneFinite() const { return Hide::create(); }

Ref<RemoveSelf> RemoveSelf::create() { return Ref<RemoveSelf>(new RemoveSelf); }
void RemoveSelf::update(float t) {
    if (t < 1 || removed_ || !target_) return;
    // Marked before the removal, so a second update(1) does not remove the node again.
    removed_ = true;
    target_->removeFromParent(true);
}
Ref<FiniteTimeAction> RemoveSelf::cloneFinite() const { return RemoveSelf::create(); }

// --- Animate -------------------------------------------------------------------

Animate::Animate(Ref<Animation> a) : FiniteTimeAction(a ? a->getDuration() : 0), animation_(std::move(a)) {}

Ref<Animate> Animate::create(Ref<Animation> animation) {
    return Ref<Animate>(new Animate(std::move(animation)));
}

// The frame on show is kept for stop() to put back; it is null when the target is no Sprite. With
// shown_ at -1 the first update sets its frame whatever the index.
void Animate::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    original_ = sprite ? sprite->getFrame() : nullptr;
    shown_ = -1;
}

// With 4 frames, t = 0.5 picks frame 2, and t = 1 gives 4, clamped to the last frame, 3. The
// sprite is touched only when the index changes.
void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || !animation_ || animation_->getFrames().empty()) return;
    const auto& frames = animation_->getFrames();
    const int n = static_cast<int>(frames.size());
    // Frame k shows from k * delay on; the small bias keeps float steps from showing a frame late.
    int index = static_cast<int>(std::floor(t * static_cast<float>(n) + 1e-4f));
    index = std::clamp(index, 0, n - 1);
    if (index != shown_) {
        shown_ = index;
        sprite->setFrame(frames[static_cast<std::size_t>(index)]);
    }
}

// The frame must be put back before the base stop(), which forgets the target.
void Animate::stop() {
    if (animation_ && animation_->getRestoreOriginalFrame() && original_)
        if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setFrame(original_);
    FiniteTimeAction::stop();
}

// The copy shares the Animation object; the frame on show and the saved original stay per action.
Ref<FiniteTimeAction> Animate::cloneFinite() const { return Animate::create(animation_); }

// With 4 frames over 1 s, at 0.3 s frame 1 is showing and the next is due at 0.25 * (2 - 0.0001),
// so about 0.199975 s are quiet. The bias must match the one in update(), or the frame loop could
// sleep past a change.
double Animate::quietSecondsAt(double time) const {
    const int n = animation_ ? static_cast<int>(animation_->getFrames().size()) : 0;
    if (n == 0 || duration_ <= 0) return secondsUntilEnd(time, duration_);
    // The same frame index update() picks, and the moment the next one shows.
    const double perFrame = static_cast<double>(duration_) / n;
    const int index = std::clamp(static_cast<int>(std::floor(time / perFrame + 1e-4)), 0, n - 1);
    if (index == n - 1) return secondsUntilEnd(time, duration_);  // the end may restore the first frame
    return std::max(0.0, (index + 1 - 1e-4) * perFrame - time);
}

}  // namespace engine
