#pragma once
// The sound engine's time: fades, the tick and the suspension allowance are
// measured on a monotonic clock, replaceable for tests.

namespace dnsound {

class SoundClock {
public:
    virtual ~SoundClock() = default;
    // Milliseconds on a clock that never goes back (its zero is arbitrary).
    virtual double nowMs() = 0;
    // The sound thread's wait between ticks.
    virtual void sleepMs(int ms) = 0;
};

// steady_clock and a real sleep.
SoundClock& monotonicSoundClock();

}  // namespace dnsound
