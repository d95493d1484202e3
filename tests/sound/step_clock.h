#pragma once
// A clock for the sound thread that only moves when the test lets it: each
// granted sleep is one tick of `ms` milliseconds. An idle wait is granted the
// same way, so a test sees the same ticks whether the engine has work or not;
// idleWaits() tells which the thread chose.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "sound/common/sound_clock.h"

namespace api_test {

class StepClock : public dnsound::SoundClock {
public:
    double nowMs() override {
        std::lock_guard<std::mutex> lock(mutex_);
        return now_;
    }

    void sleepMs(int ms) override {
        std::unique_lock<std::mutex> lock(mutex_);
        ++sleeping_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return granted_ > 0 || free_; });
        if (granted_ > 0) --granted_;
        --sleeping_;
        now_ += ms;
        ++woken_;
        changed_.notify_all();
    }

    void idleWait(int tickMs, dnsound::SoundWake&, std::uint64_t) override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++idleWaits_;
        }
        sleepMs(tickMs);
    }

    // Waits the thread began because it had nothing to do.
    long idleWaits() {
        std::lock_guard<std::mutex> lock(mutex_);
        return idleWaits_;
    }

    // Waits until the thread sleeps between ticks; false after two seconds.
    bool waitAsleep() {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(2), [&] { return sleeping_ > 0; });
    }

    // Lets the thread run `n` ticks and waits until it sleeps again; false
    // when it did not come back within `timeoutMs` (it ended).
    bool tick(int n = 1, int timeoutMs = 2000) {
        for (int i = 0; i < n; ++i) {
            if (!waitAsleep()) return false;
            std::unique_lock<std::mutex> lock(mutex_);
            const long woken = woken_;
            ++granted_;
            changed_.notify_all();
            if (!changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                   [&] { return woken_ > woken && sleeping_ > 0; })) {
                return false;
            }
        }
        return true;
    }

    void advance(double ms) {
        std::lock_guard<std::mutex> lock(mutex_);
        now_ += ms;
    }

    // Every sleep returns at once from now on (so the engine can end).
    void release() {
        std::lock_guard<std::mutex> lock(mutex_);
        free_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    double now_ = 5000.0;
    int sleeping_ = 0;
    int granted_ = 0;
    long woken_ = 0;
    long idleWaits_ = 0;
    bool free_ = false;
};

}  // namespace api_test
