/*
 * Counts posts under one mutex; a wait compares its `seen` with the count, so a post that came
 * first lets it return without sleeping.
 */
#include "sound/common/sound_wake.h"

#include <chrono>

namespace dnsound {

void SoundWake::post() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++count_;
    posted_.notify_all();
}

std::uint64_t SoundWake::count() {
    std::lock_guard<std::mutex> lock(mutex_);
    return count_;
}

void SoundWake::waitPast(std::uint64_t seen) {
    std::unique_lock<std::mutex> lock(mutex_);
    posted_.wait(lock, [&] { return count_ != seen; });
}

bool SoundWake::waitPastFor(std::uint64_t seen, int ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate sifts out spurious wakeups, and its last value is what is returned.
    return posted_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return count_ != seen; });
}

}  // namespace dnsound
