/*
 * Keeps two lists, per-frame updaters and timed calls, and runs both from update(), updaters
 * first. Cancelling only marks an entry dead, because a callback may cancel while a loop is
 * walking the list; the outermost update() sweeps the dead ones out at its end. Owners are plain
 * pointers, so an entry's dead flag is tested before its owner is touched.
 */
#include "engine/scheduler.h"

#include <algorithm>

#include "engine/node.h"

namespace engine {
namespace {
constexpr double kTimeEpsilon = 1e-5;  // seconds; absorbs float sums of frame times
}

void Scheduler::scheduleUpdate(Node* owner) {
    // Dead entries don't count here, so a node that cancels and schedules again within one frame
    // gets a new entry at the end of the order.
    if (isUpdateScheduled(owner)) return;
    updaters_.push_back({owner, false});
}

void Scheduler::unscheduleUpdate(Node* owner) {
    for (Updater& u : updaters_)
        if (u.owner == owner) u.dead = true;
}

bool Scheduler::isUpdateScheduled(const Node* owner) const {
    return std::any_of(updaters_.begin(), updaters_.end(),
                       [owner](const Updater& u) { return u.owner == owner && !u.dead; });
}

void Scheduler::schedule(std::function<void(float)> fn, Node* owner, const std::string& key, float interval,
                         int repeat, float delay) {
    unschedule(owner, key);
    Timer t;
    t.owner = owner;
    t.key = key;
    t.fn = std::move(fn);
    t.interval = std::max(0.0f, interval);
    t.delay = std::max(0.0f, delay);
    t.repeat = repeat;
    // With no delay the first call is due after one full interval; with delay 1 and interval 0.5
    // the calls fall due at 1, 1.5, 2 and so on.
    t.delayDone = t.delay <= 0;
    timers_.push_back(std::move(t));
}

void Scheduler::scheduleOnce(std::function<void()> fn, Node* owner, const std::string& key, float delay) {
    schedule([f = std::move(fn)](float) { f(); }, owner, key, 0, 0, delay);
    // A one-shot with no delay still waits for the next frame.
    timers_.back().delayDone = false;
}

void Scheduler::unschedule(Node* owner, const std::string& key) {
    for (Timer& t : timers_)
        if (t.owner == owner && t.key == key) t.dead = true;
}

bool Scheduler::isScheduled(const Node* owner, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return t.owner == owner && t.key == key && !t.dead; });
}

void Scheduler::unscheduleAllFor(Node* owner) {
    for (Timer& t : timers_)
        if (t.owner == owner) t.dead = true;
    unscheduleUpdate(owner);
    // Inside update() erasing would shift the entries under the running loop, so there the sweep
    // is left to its end.
    if (!updating_) {
        std::erase_if(timers_, [](const Timer& t) { return t.dead; });
        std::erase_if(updaters_, [](const Updater& u) { return u.dead; });
    }
}

double Scheduler::secondsUntilNextCall() const {
    double wait = kNoDeadline;
    for (const Updater& u : updaters_)
        if (!u.dead && u.owner->isRunning()) wait = std::min(wait, u.owner->secondsUntilUpdateMatters());
    for (const Timer& t : timers_) {
        if (t.dead || (t.owner && !t.owner->isRunning())) continue;
        const double due = t.delayDone ? t.interval : t.delay;
        // Takes off the same tolerance that update() allows, so a caller that waits this long
        // finds the timer due.
        wait = std::min(wait, std::max(0.0, due - kTimeEpsilon - t.elapsed));
    }
    return wait;
}

void Scheduler::update(float dt) {
    const bool outer = !updating_;
    updating_ = true;
    // The count is fixed before the loop, so updaters added by a callback wait for the next pass;
    // indexing stays valid when the vector grows.
    const std::size_t updaterCount = updaters_.size();
    for (std::size_t i = 0; i < updaterCount; ++i) {
        if (updaters_[i].dead) continue;
        Node* owner = updaters_[i].owner;
        if (!owner->isRunning()) continue;
        // Keeps the node alive if its own callback drops the last other reference.
        Ref<Node> hold(owner);
        owner->update(dt);
    }
    const std::size_t timerCount = timers_.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        Timer& t = timers_[i];
        if (t.dead || (t.owner && !t.owner->isRunning())) continue;
        t.elapsed += dt;
        double due = t.delayDone ? t.interval : t.delay;
        if (t.elapsed + kTimeEpsilon < due) continue;
        const float arg = t.interval > 0 ? static_cast<float>(t.interval) : dt;
        t.elapsed = std::max(0.0, t.elapsed - due);
        // A timer fires at most once per update, and a long frame leaves at most one interval
        // owed: interval 0.5 after a 2 second frame keeps 0.5, not 1.5.
        if (t.interval > 0) t.elapsed = std::min(t.elapsed, t.interval);
        t.delayDone = true;
        // Settled before the call, since t may dangle afterwards. A repeat of 2 gives three calls:
        // 2, 1, then 0 marks it dead.
        if (t.repeat == 0)
            t.dead = true;
        else if (t.repeat > 0)
            --t.repeat;
        Ref<Node> hold(t.owner);
        std::function<void(float)> fn = t.fn;  // timers_ may grow inside the call
        fn(arg);
    }
    if (outer) {
        updating_ = false;
        std::erase_if(timers_, [](const Timer& t) { return t.dead; });
        std::erase_if(updaters_, [](const Updater& u) { return u.dead; });
    }
}

void Scheduler::clear() {
    // Emptying the vectors here would leave the loops in update() indexing past the end.
    if (updating_) {
        for (Timer& t : timers_) t.dead = true;
        for (Updater& u : updaters_) u.dead = true;
        return;
    }
    timers_.clear();
    updaters_.clear();
}

}  // namespace engine
