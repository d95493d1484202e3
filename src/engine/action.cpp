#include "engine/action.h"

#include <algorithm>

#include "engine/action_time.h"

namespace engine {

void Action::startWithTarget(Node* target) { target_ = target; }

void Action::stop() { target_ = nullptr; }

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstStep_ = true;
    done_ = false;
}

bool FiniteTimeAction::isDone() const { return done_; }

double FiniteTimeAction::secondsUntilChange() const {
    // Not stepped yet: its first step may set the target's starting state.
    if (done_ || firstStep_ || !target_) return 0;
    return quietSecondsAt(elapsed_);
}

double FiniteTimeAction::quietSecondsAt(double) const { return 0; }

void FiniteTimeAction::step(float dt) {
    if (done_ || !target_) return;
    // The first frame counts: an action started between frames has moved by
    // one dt at the next frame.
    elapsed_ += dt;
    firstStep_ = false;
    float t = 1;
    if (duration_ > 0 && elapsed_ + kActionTimeEpsilon < duration_)
        t = static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
    if (t >= 1) done_ = true;
    update(t);
}

}  // namespace engine
