/*
 * Supplies the real clock and the base class's default waits. By default a loading wait sleeps the
 * whole tick; the monotonic clock lets a post on the wake cut it short.
 */
#include "sound/common/sound_clock.h"

#include <chrono>

#include "sound/platform/audio_thread.h"

namespace dnsound {

namespace {

class MonotonicSoundClock final : public SoundClock {
public:
    double nowMs() override {
        using namespace std::chrono;
        // Keeps the fraction: 1500 microseconds read as 1.5 ms.
        return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
    }
    void sleepMs(int ms) override { dnsound_sdlib::AudioThreadSleep(ms); }
    void loadWait(int tickMs, SoundWake& wake, std::uint64_t seen) override {
        wake.waitPastFor(seen, tickMs);
    }
};

}  // namespace

// Has no timeout, so only a post ends it.
void SoundClock::idleWait(int, SoundWake& wake, std::uint64_t seen) { wake.waitPast(seen); }

void SoundClock::loadWait(int tickMs, SoundWake&, std::uint64_t) { sleepMs(tickMs); }

SoundClock& monotonicSoundClock() {
    static MonotonicSoundClock* clock = new MonotonicSoundClock;  // outlives every thread
    return *clock;
}

}  // namespace dnsound
