// The sound thread has no tick while nothing needs one: no voice sounds or
// waits, no fade or duck runs, no command or load waits. A request wakes it
// at once.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/opensles/audio_output.h"
#include "sdt_builder.h"
#include "sound/api/dnsound.h"
#include "step_clock.h"

using dnsound::DNSound;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

sdt_test::Table oneLoop() {
    sdt_test::Table t;
    t.masters = {{"SE", 1.0f}};
    t.categories = {{"se", 4, 1.0f, 0, "SE"}};
    sdt_test::Label l;
    l.name = "tone";
    l.file = "tone440.ogg";
    l.loopEnd = -1;
    l.category = "se";
    t.labels = {l};
    return t;
}

dnsound::_SoundParams_ fadeOver(int ms) {
    dnsound::_SoundParams_ p;
    DNSound::initSoundParams(&p);
    p.fadeOutTime = ms;
    p.volumeFadeTime = ms;
    return p;
}

// Starts the engine on oneLoop() and loads it; `wait` lets time pass.
template <class Wait>
void startLoaded(std::vector<unsigned char>& bytes, std::string& dir, Wait wait) {
    bytes = oneLoop().bytes();
    dir = std::string(SOUND_FIXTURES) + "/";
    dnsound::_stDNSoundTableInfo_ info{0, nullptr, bytes.data(), static_cast<int>(bytes.size()), dir.c_str()};
    ASSERT_EQ(DNSound::start(&info, nullptr, -1), 0);
    for (int i = 0; i < 3000 && DNSound::getSystemStatus() == dnsound::kStatusStarting; ++i) {
        wait();
    }
    ASSERT_EQ(DNSound::getSystemStatus(), dnsound::kStatusRunning);
    ASSERT_EQ(DNSound::loadAll(), 0);
    for (int i = 0; i < 3000 && DNSound::getLoadWaitLabelNum() > 0; ++i) wait();
    ASSERT_EQ(DNSound::getLoadWaitLabelNum(), 0);
}

class IdleSteps : public ::testing::Test {
protected:
    void SetUp() override {
        audio_out::OutputOptions options;
        options.sink = audio_out::SinkKind::Null;
        options.realTime = false;  // a voice sounds until the test stops it
        audio_out::setOutputOptions(options);
        DNSound::setClock(&clock);
    }
    void TearDown() override {
        clock.release();
        DNSound::end();
        DNSound::setClock(nullptr);
    }

    // True when the thread's wait after the next tick is the idle one.
    bool idlesAfterTick() {
        const long before = clock.idleWaits();
        EXPECT_TRUE(clock.tick());
        return clock.idleWaits() > before;
    }
    // Ticks until the thread idles; the ticks it took, or -1 after `most`.
    int ticksUntilIdle(int most = 10) {
        for (int i = 1; i <= most; ++i) {
            if (idlesAfterTick()) return i;
        }
        return -1;
    }

    api_test::StepClock clock;
    std::vector<unsigned char> bytes;
    std::string dir;
};

// A sink that takes buffers at the pace a device does, as in the game.
void useRealTimeSink() {
    audio_out::OutputOptions options;
    options.sink = audio_out::SinkKind::Null;
    options.realTime = true;
    audio_out::setOutputOptions(options);
}

// Counts the thread's tick sleeps on the real clock.
class CountingClock : public dnsound::SoundClock {
public:
    double nowMs() override { return dnsound::monotonicSoundClock().nowMs(); }
    void sleepMs(int ms) override {
        ticks.fetch_add(1);
        dnsound::monotonicSoundClock().sleepMs(ms);
    }
    void loadWait(int tickMs, dnsound::SoundWake& wake, std::uint64_t seen) override {
        dnsound::monotonicSoundClock().loadWait(tickMs, wake, seen);
    }
    std::atomic<long> ticks{0};
};

}  // namespace

TEST_F(IdleSteps, TheThreadIdlesOnlyWhileNothingNeedsATick) {
    ASSERT_NO_FATAL_FAILURE(startLoaded(bytes, dir, [&] {
        clock.tick();
        std::this_thread::sleep_for(1ms);
    }));
    EXPECT_GT(ticksUntilIdle(), 0) << "a loaded engine with nothing to play";

    const int handle = DNSound::play("tone", nullptr);
    ASSERT_NE(handle, 0);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(idlesAfterTick()) << "a voice sounds, tick " << i;

    // Paused at once: nothing moves until the next request.
    dnsound::_SoundParams_ now = fadeOver(0);
    ASSERT_EQ(DNSound::pause(handle, true, &now), 0);
    EXPECT_GT(ticksUntilIdle(), 0) << "a paused voice";
    ASSERT_EQ(DNSound::pause(handle, false, &now), 0);
    EXPECT_FALSE(idlesAfterTick()) << "the voice sounds again";

    // A master fade over 200 ms (7 ticks) keeps ticking without a voice too.
    ASSERT_EQ(DNSound::stop(handle, &now), 0);
    EXPECT_GT(ticksUntilIdle(), 0) << "the voice has stopped";
    ASSERT_EQ(DNSound::setMasterVolume("SE", 0.2f, 200), 0);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(idlesAfterTick()) << "the fade runs, tick " << i;
    EXPECT_GT(ticksUntilIdle(3), 0) << "the fade has ended";
    EXPECT_FLOAT_EQ(DNSound::getMasterVolume("SE"), 0.2f);

    // Suspended, the allowance is counted on every tick.
    ASSERT_EQ(DNSound::suspend(), 0);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(idlesAfterTick()) << "suspended, tick " << i;
    ASSERT_EQ(DNSound::resume(), 0);
    EXPECT_GT(ticksUntilIdle(), 0) << "resumed with nothing to play";
}

// On the real clock: an idle engine takes no tick at all, and a play after a
// long idle is heard within a tick, as before.
TEST(IdleRealTime, NoTicksWhileIdleAndAPlayWakesTheThreadAtOnce) {
    useRealTimeSink();
    CountingClock clock;
    DNSound::setClock(&clock);
    std::vector<unsigned char> bytes;
    std::string dir;
    ASSERT_NO_FATAL_FAILURE(startLoaded(bytes, dir, [] { std::this_thread::sleep_for(1ms); }));

    // Settled once a few ticks' time passes without one.
    long seen = -1;
    for (int i = 0; i < 50 && clock.ticks.load() != seen; ++i) {
        seen = clock.ticks.load();
        std::this_thread::sleep_for(150ms);
    }
    const long settled = clock.ticks.load();
    std::this_thread::sleep_for(600ms);
    EXPECT_EQ(clock.ticks.load(), settled) << "ticks of an idle engine in 600 ms";

    audio_out::armSignalDetector(0.002f);
    const auto asked = Clock::now();
    ASSERT_NE(DNSound::play("tone", nullptr), 0);
    Clock::time_point heard;
    ASSERT_TRUE(audio_out::waitForSignal(&heard, 1000));
    // Before, the wait for the next tick alone was up to 33 ms; a block of
    // the sink and a loaded machine come on top.
    EXPECT_LT(heard - asked, 150ms);
    for (int i = 0; i < 100 && clock.ticks.load() == settled; ++i) std::this_thread::sleep_for(1ms);
    EXPECT_GT(clock.ticks.load(), settled) << "the thread ticks while the voice sounds";

    DNSound::end();
    DNSound::setClock(nullptr);
}

// Labels beyond the decoders allowed at once start as a decoder finishes, not
// at the thread's next tick: a table loads in the time its decoding takes.
TEST(IdleRealTime, QueuedLabelsStartAsSoonAsADecoderIsFree) {
    useRealTimeSink();
    CountingClock clock;
    DNSound::setClock(&clock);
    sdt_test::Table t;
    t.masters = {{"SE", 1.0f}};
    t.categories = {{"se", 4, 1.0f, 0, "SE"}};
    for (const char* file :
         {"tone440.ogg", "tone440_long.ogg", "blip.ogg", "tone_22k_stereo.ogg", "tone_8k.ogg"}) {
        sdt_test::Label l;
        l.name = file;
        l.file = file;
        t.labels.push_back(l);
    }
    std::vector<unsigned char> bytes = t.bytes();
    const std::string dir = std::string(SOUND_FIXTURES) + "/";
    dnsound::_stDNSoundTableInfo_ info{0, nullptr, bytes.data(), static_cast<int>(bytes.size()), dir.c_str()};
    ASSERT_EQ(DNSound::start(&info, nullptr, 1), 0);  // one decoder at a time
    for (int i = 0; i < 3000 && DNSound::getSystemStatus() == dnsound::kStatusStarting; ++i)
        std::this_thread::sleep_for(1ms);
    ASSERT_EQ(DNSound::getSystemStatus(), dnsound::kStatusRunning);

    const long ticksBefore = clock.ticks.load();
    const auto asked = Clock::now();
    ASSERT_EQ(DNSound::loadAll(), 0);
    while (DNSound::getLoadWaitLabelNum() > 0 && Clock::now() - asked < 5s) std::this_thread::sleep_for(1ms);
    const auto took = Clock::now() - asked;
    EXPECT_EQ(DNSound::getLoadWaitLabelNum(), 0);
    // Each label waited a whole tick (33 ms) for its turn before.
    EXPECT_EQ(clock.ticks.load(), ticksBefore) << "tick sleeps while only labels loaded";
    EXPECT_LT(took, 4 * 33ms) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    DNSound::end();
    DNSound::setClock(nullptr);
}

// Requests fall at every point of the thread's way into its idle wait (it
// settles about two ticks after a stop): each one is still run. A lost wake
// leaves the stop queued and the handle playing.
TEST(IdleRealTime, NoRequestIsLeftWaitingWhileTheThreadIdles) {
    useRealTimeSink();
    std::vector<unsigned char> bytes;
    std::string dir;
    ASSERT_NO_FATAL_FAILURE(startLoaded(bytes, dir, [] { std::this_thread::sleep_for(1ms); }));
    dnsound::_SoundParams_ now = fadeOver(0);
    std::mt19937 random(16);
    for (int i = 0; i < 60; ++i) {
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 80000));
        const int handle = DNSound::play("tone", nullptr);
        ASSERT_NE(handle, 0);
        ASSERT_EQ(DNSound::stop(handle, &now), 0);
        const auto end = Clock::now() + 1s;
        while (DNSound::getInstanceStatus(handle) != 1 && Clock::now() < end) {
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_EQ(DNSound::getInstanceStatus(handle), 1) << "round " << i;
    }
    DNSound::end();
}
