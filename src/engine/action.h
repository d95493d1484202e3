#pragma once
#include "engine/frame_deadline.h"
#include "engine/ref.h"

namespace engine {

class Node;

// Something that changes a node over time. An action is started on one
// target (Node::runAction) and stepped by the director with each frame's
// dt; a finite action is a pure function of its elapsed time, so a sequence
// hands the unused part of a frame to its next step and a 0.25 s action at
// 60 frames per second ends exactly on the 15th frame. An action object runs
// on one target at a time; clone() gives a fresh copy.
class Action : public RefCounted {
public:
    virtual Ref<Action> clone() const = 0;

    virtual void startWithTarget(Node* target);
    // Called when the action is stopped or has finished; the target is forgotten.
    virtual void stop();
    virtual bool isDone() const = 0;
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Seconds from now during which stepping leaves the target as it is
    // (the frame loop may sleep through them); 0 = it changes every frame.
    virtual double secondsUntilChange() const { return 0; }

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;  // valid while the action runs: the target owns its actions
    int tag_ = -1;
};

// An action with a duration (seconds; 0 for instant ones). update(t) sets
// the state at progress t in 0..1; t = 1 lands exactly on the end state.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    virtual void update(float t) = 0;

    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    Ref<Action> clone() const override { return cloneFinite(); }
    virtual Ref<FiniteTimeAction> cloneFinite() const = 0;
    double secondsUntilChange() const override;
    // Seconds from `time` seconds into the action during which it leaves its
    // target as it is; 0 = it changes it every frame. Parents that drive
    // their parts by progress ask with their own clock.
    virtual double quietSecondsAt(double time) const;

    // Seconds since start.
    double getElapsed() const { return elapsed_; }

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration < 0 ? 0 : duration) {}
    float duration_;
    double elapsed_ = 0;
    bool firstStep_ = true;
    bool done_ = false;
};

}  // namespace engine
