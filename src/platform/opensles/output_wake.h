#pragma once
// How an output that sleeps while nothing plays learns that a voice wants to
// be heard. The mixer rings (on whatever thread started the voice, the
// puller's own included); the sink's threads wait without using any CPU.
//
// No lost wake-up: the puller clears the ring before it mixes a block, so a
// voice that started before the clear was seen by that block, and one that
// started after it leaves the ring set for the next wait.

#include <condition_variable>
#include <mutex>

namespace audio_out {

class OutputWake {
public:
    // Any thread: a voice started needing pulls. Never blocks for long.
    void ring() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            rung_ = true;
        }
        changed_.notify_all();
    }

    // Puller, before each block: only rings from now on count.
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        rung_ = false;
    }

    // Waits until rung since the last clear() or stopped; false when stopped.
    bool waitForRing() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return rung_ || stopped_; });
        rung_ = false;
        return !stopped_;
    }

    // Puller: the output has been idle long enough to sleep; cancelSleep()
    // takes it back when a block turned busy before the sleep began.
    void requestSleep() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            sleepWanted_ = true;
        }
        changed_.notify_all();
    }
    void cancelSleep() {
        std::lock_guard<std::mutex> lock(mutex_);
        sleepWanted_ = false;
    }

    // Waits for requestSleep() or stop(); false when stopped.
    bool waitForSleepRequest() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return sleepWanted_ || stopped_; });
        sleepWanted_ = false;
        return !stopped_;
    }

    // Releases every wait for good; the sink is closing.
    void stop() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopped_ = true;
        }
        changed_.notify_all();
    }
    bool stopped() {
        std::lock_guard<std::mutex> lock(mutex_);
        return stopped_;
    }

    // Before a sink is opened again.
    void reset() {
        std::lock_guard<std::mutex> lock(mutex_);
        rung_ = sleepWanted_ = stopped_ = false;
    }

private:
    std::mutex mutex_;  // guards the flags below
    std::condition_variable changed_;
    bool rung_ = false;
    bool sleepWanted_ = false;
    bool stopped_ = false;
};

}  // namespace audio_out
