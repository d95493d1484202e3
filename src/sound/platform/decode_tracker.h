#pragma once
// Counts decoding threads still running, so their owner can wait for them
// before it frees what they write to.

#include <condition_variable>
#include <mutex>

namespace dnsound_sdlib {

class DecodeTracker {
public:
    void begin() {
        std::lock_guard<std::mutex> lock(mutex_);
        ++running_;
    }
    // The thread's last touch of shared state.
    void end() {
        std::lock_guard<std::mutex> lock(mutex_);
        --running_;
        idle_.notify_all();
    }
    void waitIdle() {
        std::unique_lock<std::mutex> lock(mutex_);
        idle_.wait(lock, [this] { return running_ == 0; });
    }
    int running() {
        std::lock_guard<std::mutex> lock(mutex_);
        return running_;
    }

private:
    std::mutex mutex_;
    std::condition_variable idle_;
    int running_ = 0;
};

}  // namespace dnsound_sdlib
