#pragma once
// The sound engine's time: fades, the tick and the suspension allowance are
// measured on a monotonic clock, replaceable for tests.

#include <cstdint>

#include "sound/common/sound_wake.h"

namespace dnsound {

class SoundClock {
public:
    virtual ~SoundClock() = default;
    // Milliseconds on a clock that never goes back (its zero is arbitrary).
    virtual double nowMs() = 0;
    // The sound thread's wait between ticks.
    virtual void sleepMs(int ms) = 0;
    // The sound thread's wait while it has nothing to do (no tick of `tickMs`
    // is needed): until `wake` moves past `seen`. A clock that drives the
    // thread tick by tick may treat it as one more tick.
    virtual void idleWait(int tickMs, SoundWake& wake, std::uint64_t seen);
    // The wait while labels load and nothing else needs a tick: the tick,
    // cut short by `wake` (a decoder that finished frees a slot for the next
    // label). A clock that drives the thread tick by tick sleeps the tick.
    virtual void loadWait(int tickMs, SoundWake& wake, std::uint64_t seen);
};

// steady_clock and a real sleep.
SoundClock& monotonicSoundClock();

}  // namespace dnsound
