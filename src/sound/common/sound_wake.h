#pragma once
// Wakes the sound thread from its idle wait. A counter, not a flag: the
// thread reads it before it looks for work and waits only while it has not
// moved, so a post between the look and the wait is never lost.

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace dnsound {

class SoundWake {
public:
    // Called after the state the thread must see has changed.
    void post();
    // The count to pass to waitPast: read before looking for work.
    std::uint64_t count();
    // Returns once post() has been called since `seen` was read.
    void waitPast(std::uint64_t seen);
    // As waitPast, for at most `ms`; false when the time ran out first.
    bool waitPastFor(std::uint64_t seen, int ms);

private:
    std::mutex mutex_;  // innermost: no other lock is taken while it is held
    std::condition_variable posted_;
    std::uint64_t count_ = 0;
};

}  // namespace dnsound
