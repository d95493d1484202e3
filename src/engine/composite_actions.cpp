// Sequence, Spawn, Repeat and RepeatForever: actions made of actions. Each
// maps its own elapsed time onto its parts, so time left over when one part
// ends goes to the next within the same frame.
#include <algorithm>
#include <cmath>

#include "engine/action_time.h"
#include "engine/actions.h"
#include "engine/node.h"

namespace engine {
namespace {

// Adds up in double and rounds to float once, so a long list does not gather a rounding error per
// part.
float totalDuration(const std::vector<Ref<FiniteTimeAction>>& actions) {
    double sum = 0;
    for (const auto& a : actions) sum += a->getDuration();
    return static_cast<float>(sum);
}

float longestDuration(const std::vector<Ref<FiniteTimeAction>>& actions) {
    float longest = 0;
    for (const auto& a : actions) longest = std::max(longest, a->getDuration());
    return longest;
}

// Runs before the constructors, which read each action's duration without a null check.
std::vector<Ref<FiniteTimeAction>> withoutNulls(std::vector<Ref<FiniteTimeAction>> actions) {
    std::erase_if(actions, [](const Ref<FiniteTimeAction>& a) { return !a; });
    return actions;
}

// Parts are cloned rather than shared because an action holds its own target and progress; two
// composites running the same part would overwrite each other's state.
std::vector<Ref<FiniteTimeAction>> clones(const std::vector<Ref<FiniteTimeAction>>& actions) {
    std::vector<Ref<FiniteTimeAction>> out;
    for (const auto& a : actions) out.push_back(a->cloneFinite());
    return out;
}

}  // namespace

// --- Sequence ------------------------------------------------------------------

Sequence::Sequence(std::vector<Ref<FiniteTimeAction>> actions)
    : FiniteTimeAction(totalDuration(actions)), actions_(std::move(actions)) {
    // Durations 1, 0.5 and 2 give the ends 1, 1.5 and 3.5. An instant action gets the same end as
    // the one before it.
    double end = 0;
    for (const auto& a : actions_) ends_.push_back(end += a->getDuration());
}

Ref<Sequence> Sequence::create(std::vector<Ref<FiniteTimeAction>> actions) {
    return Ref<Sequence>(new Sequence(withoutNulls(std::move(actions))));
}

// Starts no part yet. update() starts each one when its turn comes, so a part that reads the
// node's state at its start sees what the previous part left.
void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    current_ = -1;
}

// Finishes each part whose end has been reached, then updates the one still running. With parts of
// 1 and 2 seconds and t = 0.5, time is 1.5: the first gets update(1) and stop(), the second starts
// and gets (1.5 - 1) / 2 = 0.25.
void Sequence::update(float t) {
    const double time = t >= 1 ? static_cast<double>(duration_) : static_cast<double>(t) * duration_;
    const int n = static_cast<int>(actions_.size());
    Node* target = target_;
    while (target_) {
        if (current_ < 0) {
            if (n == 0) return;
            current_ = 0;
            actions_[0]->startWithTarget(target);
        }
        if (current_ >= n) return;
        FiniteTimeAction& a = *actions_[static_cast<std::size_t>(current_)];
        const double start = current_ == 0 ? 0.0 : ends_[static_cast<std::size_t>(current_ - 1)];
        const double end = ends_[static_cast<std::size_t>(current_)];
        // The ends are doubles while the total was rounded to float, so t >= 1 finishes the
        // remaining parts without relying on the comparison.
        if (t >= 1 || time + kActionTimeEpsilon >= end) {
            a.update(1);
            // Must come before a.stop() and the next start: stop() has already ended this part,
            // and going on would start another on a stopped sequence.
            if (!target_) return;  // a callback stopped this sequence
            a.stop();
            if (++current_ >= n) return;
            actions_[static_cast<std::size_t>(current_)]->startWithTarget(target);
            continue;
        }
        const double d = end - start;
        // The previous part may have ended up to the epsilon early, which puts time just before
        // this start; the clamp keeps the fraction from going negative.
        a.update(d > 0 ? static_cast<float>(std::clamp((time - start) / d, 0.0, 1.0)) : 1.0f);
        return;
    }
}

void Sequence::stop() {
    if (current_ >= 0 && current_ < static_cast<int>(actions_.size())) {
        FiniteTimeAction& a = *actions_[static_cast<std::size_t>(current_)];
        if (a.getTarget()) a.stop();
    }
    // Marks the sequence as past its last part, so it stays finished until startWithTarget()
    // resets it.
    current_ = static_cast<int>(actions_.size());
    FiniteTimeAction::stop();
}

Ref<FiniteTimeAction> Sequence::cloneFinite() const { return Sequence::create(clones(actions_)); }

// Asks the running part in its own time. With ends 1 and 3 and time 1.5, the second part is asked
// about 0.5, and its answer is capped by the time left until 3. Zero means the next step has work
// to do or the parts are over.
double Sequence::quietSecondsAt(double time) const {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (time + kActionTimeEpsilon >= ends_[i]) continue;  // a part already over
        if (current_ != static_cast<int>(i)) return 0;        // starts at the next step
        const double start = i == 0 ? 0.0 : ends_[i - 1];
        return std::min(actions_[i]->quietSecondsAt(time - start), secondsUntilEnd(time, ends_[i]));
    }
    return 0;
}

// --- Spawn ---------------------------------------------------------------------

Spawn::Spawn(std::vector<Ref<FiniteTimeAction>> actions)
    : FiniteTimeAction(longestDuration(actions)), actions_(std::move(actions)) {}

Ref<Spawn> Spawn::create(std::vector<Ref<FiniteTimeAction>> actions) {
    return Ref<Spawn>(new Spawn(withoutNulls(std::move(actions))));
}

void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    for (auto& a : actions_) a->startWithTarget(target);
}

// A part without a target counts as finished. With parts of 1 and 2 seconds and t = 0.75, time is
// 1.5: the first is completed and stopped, the second gets 0.75, and later updates skip the first.
void Spawn::update(float t) {
    const double time = t >= 1 ? static_cast<double>(duration_) : static_cast<double>(t) * duration_;
    for (auto& a : actions_) {
        // Checked for each part because a callback in an earlier one may have stopped the whole
        // spawn.
        if (!target_) return;
        if (!a->getTarget()) continue;  // finished
        const double d = a->getDuration();
        if (t >= 1 || time + kActionTimeEpsilon >= d) {
            a->update(1);
            // The update may have stopped the spawn and this part with it; the check avoids a
            // second stop.
            if (a->getTarget()) a->stop();
        } else {
            // d is above zero here, since an instant part takes the branch above.
            a->update(static_cast<float>(time / d));
        }
    }
}

void Spawn::stop() {
    for (auto& a : actions_)
        if (a->getTarget()) a->stop();
    FiniteTimeAction::stop();
}

Ref<FiniteTimeAction> Spawn::cloneFinite() const { return Spawn::create(clones(actions_)); }

// The earliest event among the unfinished parts decides, and a part's end counts as one because
// update() must then complete it.
double Spawn::quietSecondsAt(double time) const {
    double quiet = secondsUntilEnd(time, duration_);
    for (const auto& a : actions_)
        if (a->getTarget())
            quiet = std::min({quiet, a->quietSecondsAt(time), secondsUntilEnd(time, a->getDuration())});
    return quiet;
}

// --- Repeat --------------------------------------------------------------------

Repeat::Repeat(Ref<FiniteTimeAction> a, unsigned times)
    : FiniteTimeAction(a ? a->getDuration() * static_cast<float>(times) : 0),
      inner_(std::move(a)),
      times_(times) {}

Ref<Repeat> Repeat::create(Ref<FiniteTimeAction> action, unsigned times) {
    return Ref<Repeat>(new Repeat(std::move(action), times));
}

void Repeat::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    started_ = 0;
}

// started_ is 0 before the first round, 1 to times_ during a round, and times_ + 1 when done. With
// a 2-second action run 3 times and t = 0.75, time is 4.5: rounds ending at 2 and 4 are completed,
// and the third gets (4.5 - 4) / 2 = 0.25. An instant action runs all its rounds in one update.
void Repeat::update(float t) {
    if (!inner_ || times_ == 0) return;
    const double d = inner_->getDuration();
    const double time = t >= 1 ? static_cast<double>(duration_) : static_cast<double>(t) * duration_;
    Node* target = target_;
    while (target_ && started_ <= times_) {
        if (started_ == 0) {
            inner_->startWithTarget(target);
            started_ = 1;
        }
        const double roundEnd = d * started_;
        if (t >= 1 || time + kActionTimeEpsilon >= roundEnd) {
            inner_->update(1);
            if (!target_) return;
            inner_->stop();
            if (started_ == times_) {
                // Moves past the last round so the loop condition turns away a later update
                // instead of running the action once more.
                started_ = times_ + 1;
                return;
            }
            ++started_;
            inner_->startWithTarget(target);
            continue;
        }
        inner_->update(d > 0 ? static_cast<float>((time - (roundEnd - d)) / d) : 1.0f);
        return;
    }
}

void Repeat::stop() {
    if (inner_ && inner_->getTarget()) inner_->stop();
    FiniteTimeAction::stop();
}

Ref<FiniteTimeAction> Repeat::cloneFinite() const { return Repeat::create(inner_->cloneFinite(), times_); }

// Subtracting the completed rounds gives the time within the current one: with d = 2, the third
// round and time 4.5, the inner action is asked about 0.5.
double Repeat::quietSecondsAt(double time) const {
    if (!inner_ || times_ == 0) return secondsUntilEnd(time, duration_);
    if (started_ == 0 || started_ > times_) return 0;
    const double d = inner_->getDuration();
    return std::min(inner_->quietSecondsAt(time - d * (started_ - 1)), secondsUntilEnd(time, d * started_));
}

// --- RepeatForever ---------------------------------------------------------------

Ref<RepeatForever> RepeatForever::create(Ref<FiniteTimeAction> action) {
    return Ref<RepeatForever>(new RepeatForever(std::move(action)));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    // The first round starts here because step() goes straight to updating the inner action.
    if (inner_) inner_->startWithTarget(target);
}

// A long frame completes each round it covers. With a 1-second action, elapsed_ at 0.9 and dt 1.2,
// the total 2.1 finishes two rounds and leaves 0.1 for the third.
void RepeatForever::step(float dt) {
    if (!inner_ || !target_) return;
    Node* target = target_;
    const double d = inner_->getDuration();
    elapsed_ += dt;
    if (d <= 0) {
        // An instant round runs once per frame, not endlessly within one.
        inner_->update(1);
        if (!target_) return;
        inner_->stop();
        inner_->startWithTarget(target);
        elapsed_ = 0;
        return;
    }
    while (elapsed_ + kActionTimeEpsilon >= d) {
        inner_->update(1);
        // If a callback stopped this action, restarting the inner one would set it running again
        // after the stop.
        if (!target_) return;
        inner_->stop();
        // A round may end up to the epsilon early, which would leave a slightly negative
        // remainder; it becomes 0.
        elapsed_ = std::max(0.0, elapsed_ - d);
        inner_->startWithTarget(target);
    }
    inner_->update(static_cast<float>(elapsed_ / d));
}

void RepeatForever::stop() {
    if (inner_ && inner_->getTarget()) inner_->stop();
    Action::stop();
}

// An instant round runs on each step, so it reports 0; without an inner action there is nothing to
// wait for.
double RepeatForever::secondsUntilChange() const {
    if (!inner_) return kNoDeadline;
    const double d = inner_->getDuration();
    if (!target_ || d <= 0) return 0;
    return std::min(inner_->quietSecondsAt(elapsed_), secondsUntilEnd(elapsed_, d));
}

// The copy carries no progress: it begins its first round when started.
Ref<Action> RepeatForever::clone() const { return RepeatForever::create(inner_->cloneFinite()); }

}  // namespace engine
