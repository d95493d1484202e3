#pragma once
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/action.h"
#include "engine/animation.h"
#include "engine/geometry.h"

// The concrete actions. Each create() returns a fresh action to pass to
// Node::runAction; "To" actions go to an absolute value from wherever the
// node is when the action starts, "By" actions add to it.
namespace engine {

class MoveTo : public FiniteTimeAction {
public:
    static Ref<MoveTo> create(float duration, Vec2 target);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<FiniteTimeAction> cloneFinite() const override;

protected:
    MoveTo(float d, Vec2 to, bool relative) : FiniteTimeAction(d), end_(to), relative_(relative) {}
    Vec2 start_, end_, delta_;
    bool relative_;
};

class MoveBy : public MoveTo {
public:
    static Ref<MoveBy> create(float duration, Vec2 delta);
    Ref<FiniteTimeAction> cloneFinite() const override;

private:
    using MoveTo::MoveTo;
};

// Cubic Bezier from the position at start through two control points to the end point.
struct BezierConfig {
    Vec2 controlPoint1, controlPoint2, endPosition;
};
class BezierTo : public FiniteTimeAction {
public:
    static Ref<BezierTo> create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<FiniteTimeAction> cloneFinite() const override;

private:
    BezierTo(float d, const BezierConfig& c) : FiniteTimeAction(d), config_(c) {}
    BezierConfig config_;
    Vec2 start_;
};

// Opacity 0..255.
class FadeTo : public FiniteTimeAction {
public:
    static Ref<FadeTo> create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<FiniteTimeAction> cloneFinite() const override;

protected:
    FadeTo(float d, std::uint8_t o) : FiniteTimeAction(d), to_(o) {}
    std::uint8_t from_ = 255, to_;
};
// To 255 / to 0 from the current opacity.
class FadeIn {
public:
    static Ref<FadeTo> create(float duration) { return FadeTo::create(duration, 255); }
};
class FadeOut {
public:
    static Ref<FadeTo> create(float duration) { return FadeTo::create(duration, 0); }
};

// Degrees, clockwise. RotateTo turns the short way round (at most 180 degrees)
// and ends on the given angle.
class RotateTo : public FiniteTimeAction {
public:
    static Ref<RotateTo> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<FiniteTimeAction> cloneFinite() const override;

private:
    RotateTo(float d, float deg) : FiniteTimeAction(d), to_(deg) {}
    float to_, start_ = 0, delta_ = 0;
};
class RotateBy : public FiniteTimeAction {
public:
    static Ref<RotateBy> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<FiniteTimeAction> cloneFinite() const override;

private:
    RotateBy(float d, float deg) : FiniteTimeAction(d), delta_(deg) {}
    float delta_, start_ = 0;
};

class ScaleTo : public FiniteTimeAction {
public:
    static Ref<ScaleTo> create(float duration, float scale);
    static Ref<ScaleTo> create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<FiniteTimeAction> cloneFinite() const override;

private:
    ScaleTo(float d, float sx, float sy) : FiniteTimeAction(d), endX_(sx), endY_(sy) {}
    float endX_, endY_, startX_ = 1, startY_ = 1;
};

class DelayTime : public FiniteTimeAction {
public:
    static Ref<DelayTime> create(float duration);
    void update(float) override {}
    double quietSecondsAt(double time) const override;
    Ref<FiniteTimeAction> cloneFinite() const override;

private:
    using FiniteTimeAction::FiniteTimeAction;
};

// Calls a function once, when reached. The function may stop actions or
// remove nodes, including its own target.
class CallFunc : public FiniteTimeAction {
public:
    static Ref<CallFunc> create(std::function<void()> fn);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<FiniteTimeAction> cloneFinite() const override;

private:
    explicit CallFunc(std::function<void()> fn) : FiniteTimeAction(0), fn_(std::move(fn)) {}
    std::function<void()> fn_;
    bool called_ = false;
};

// Instant visibility and removal.
class Show : public FiniteTimeAction {
public:
    static Ref<Show> create();
    void update(float t) override;
    Ref<FiniteTimeAction> cloneFinite() const override;

private:
    Show() : FiniteTimeAction(0) {}
};
class Hide : public FiniteTimeAction {
public:
    static Ref<Hide> create();
    void update(float t) override;
    Ref<FiniteTimeAction> cloneFinite() const override;

private:
    Hide() : FiniteTimeAction(0) {}
};
class RemoveSelf : public FiniteTimeAction {
public:
    static Ref<RemoveSelf> create();
    void update(float t) override;
    Ref<FiniteTimeAction> cloneFinite() const override;

private:
    RemoveSelf() : FiniteTimeAction(0) {}
    bool removed_ = false;
};

// Shows the animation's frames on a sprite target, each for its delay.
class Animate : public FiniteTimeAction {
public:
    static Ref<Animate> create(Ref<Animation> animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Ref<FiniteTimeAction> cloneFinite() const override;
    // Until the next frame of the animation shows.
    double quietSecondsAt(double time) const override;
    Animation* getAnimation() const { return animation_; }

private:
    explicit Animate(Ref<Animation> a);
    Ref<Animation> animation_;
    Ref<SpriteFrame> original_;
    int shown_ = -1;
};

// Runs its actions one after the other.
class Sequence : public FiniteTimeAction {
public:
    static Ref<Sequence> create(std::vector<Ref<FiniteTimeAction>> actions);
    static Ref<Sequence> create(std::initializer_list<Ref<FiniteTimeAction>> actions) {
        return create(std::vector<Ref<FiniteTimeAction>>(actions));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Ref<FiniteTimeAction> cloneFinite() const override;
    double quietSecondsAt(double time) const override;

private:
    explicit Sequence(std::vector<Ref<FiniteTimeAction>> actions);
    std::vector<Ref<FiniteTimeAction>> actions_;
    std::vector<double> ends_;  // cumulative end time of each action
    int current_ = -1;          // last started action
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public FiniteTimeAction {
public:
    static Ref<Spawn> create(std::vector<Ref<FiniteTimeAction>> actions);
    static Ref<Spawn> create(std::initializer_list<Ref<FiniteTimeAction>> actions) {
        return create(std::vector<Ref<FiniteTimeAction>>(actions));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Ref<FiniteTimeAction> cloneFinite() const override;
    double quietSecondsAt(double time) const override;

private:
    explicit Spawn(std::vector<Ref<FiniteTimeAction>> actions);
    std::vector<Ref<FiniteTimeAction>> actions_;
};

// Runs an action a number of times.
class Repeat : public FiniteTimeAction {
public:
    static Ref<Repeat> create(Ref<FiniteTimeAction> action, unsigned times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Ref<FiniteTimeAction> cloneFinite() const override;
    double quietSecondsAt(double time) const override;

private:
    Repeat(Ref<FiniteTimeAction> a, unsigned times);
    Ref<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned started_ = 0;
};

// Runs an action again and again until stopped; time left over when one
// round ends goes to the next.
class RepeatForever : public Action {
public:
    static Ref<RepeatForever> create(Ref<FiniteTimeAction> action);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    double secondsUntilChange() const override;
    Ref<Action> clone() const override;

private:
    explicit RepeatForever(Ref<FiniteTimeAction> a) : inner_(std::move(a)) {}
    Ref<FiniteTimeAction> inner_;
    double elapsed_ = 0;  // within the current round
};

}  // namespace engine
