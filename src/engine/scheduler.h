#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

// Per-frame update callbacks and timed calls. Entries owned by a node run
// only while the node runs and die with it; owner null = always runs.
// Callbacks may add or cancel entries (the change applies from the next frame).
class Scheduler {
public:
    // owner->update(dt) every frame, in the order of scheduling.
    void scheduleUpdate(Node* owner);
    void unscheduleUpdate(Node* owner);
    bool isUpdateScheduled(const Node* owner) const;

    // fn(dt) every interval seconds (0 = every frame), repeat + 1 times
    // (repeat < 0 = for ever), the first call after delay seconds. A second
    // entry with the same owner and key replaces the first.
    void schedule(std::function<void(float)> fn, Node* owner, const std::string& key, float interval,
                  int repeat = -1, float delay = 0);
    // fn() once after delay seconds.
    void scheduleOnce(std::function<void()> fn, Node* owner, const std::string& key, float delay);
    void unschedule(Node* owner, const std::string& key);
    bool isScheduled(const Node* owner, const std::string& key) const;
    void unscheduleAllFor(Node* owner);

    // Seconds until the next update or timed call that matters, for the
    // entries of running nodes: the updaters' own answers
    // (Node::secondsUntilUpdateMatters) and the time left on each timer;
    // kNoDeadline when nothing is scheduled.
    double secondsUntilNextCall() const;

    void update(float dt);
    void clear();

private:
    struct Timer {
        Node* owner = nullptr;
        std::string key;
        std::function<void(float)> fn;
        double interval = 0, delay = 0;
        double elapsed = 0;
        int repeat = -1;  // calls left after the next one; < 0 = for ever
        bool dead = false;
        bool delayDone = false;
    };
    struct Updater {
        Node* owner = nullptr;
        bool dead = false;
    };
    std::vector<Updater> updaters_;
    std::vector<Timer> timers_;
    bool updating_ = false;
};

}  // namespace engine
