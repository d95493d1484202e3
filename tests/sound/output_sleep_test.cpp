// The output sleeps while nothing plays: the SDL device (on SDL's dummy
// driver) and the real-time null sink stop pulling blocks once no player needs
// them, and a starting player is heard at once. Bounds are generous: only
// "no pulls at all" and "heard soon" are asserted, never exact timing.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <ostream>
#include <string>
#include <thread>

#include "platform/opensles/audio_output.h"
#include "platform/opensles/output_wake.h"
#include "sound/platform/audio_manager.h"

using dnsound_sdlib::AudioManager;
using dnsound_sdlib::AudioPlayerId;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace audio_out {

void PrintTo(SinkKind kind, std::ostream* os) {
    *os << (kind == SinkKind::Device ? "the SDL device" : "the real-time null sink");
}

}  // namespace audio_out

namespace {

std::atomic<int> loaded[2];

void finished(int index, int result) { loaded[index].store(result); }

constexpr int kBlip = 0;  // 0.1 s, played once
constexpr int kTone = 1;  // 1 s, looping

// Blocks pulled while the test waits `span`.
std::uint64_t pullsDuring(Clock::duration span) {
    const std::uint64_t before = audio_out::blocksPulled();
    std::this_thread::sleep_for(span);
    return audio_out::blocksPulled() - before;
}

// True once 150 ms pass without a pull (a pacing sink pulls every 11.6 ms);
// false when the output is still pulling after `timeout`.
bool fallsAsleep(Clock::duration timeout = 3s) {
    const auto end = Clock::now() + timeout;
    while (Clock::now() < end) {
        if (pullsDuring(150ms) == 0) return true;
    }
    return false;
}

class OutputSleep : public ::testing::TestWithParam<audio_out::SinkKind> {
protected:
    void SetUp() override {
        if (const char* driver = std::getenv("SDL_AUDIODRIVER")) savedDriver_ = driver;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio_out::OutputOptions options;
        options.sink = GetParam();
        options.realTime = true;
        options.idleMsBeforeSleep = 250;  // the tests below time their plays around it
        audio_out::setOutputOptions(options);
        ASSERT_EQ(manager.start(2, 2), 0);
        ASSERT_EQ(audio_out::activeSinkName(), GetParam() == audio_out::SinkKind::Device ? "device" : "null");
        ASSERT_EQ(load(kBlip, "blip.ogg", 0), 0);
        ASSERT_EQ(load(kTone, "tone440.ogg", -1), 0);
    }
    void TearDown() override {
        manager.terminate();
        if (savedDriver_.empty()) {
            unsetenv("SDL_AUDIODRIVER");
        } else {
            setenv("SDL_AUDIODRIVER", savedDriver_.c_str(), 1);
        }
    }

    int load(int id, const char* file, int loopEnd) {
        loaded[id].store(-1);
        const std::string path = std::string(SOUND_FIXTURES) + "/" + file;
        int r = manager.setAudio(path.c_str(), nullptr, 0, loopEnd, 1, id, &finished);
        if (r != 0) return r;
        for (int i = 0; i < 2000 && loaded[id].load() < 0; ++i) std::this_thread::sleep_for(1ms);
        return loaded[id].load();
    }

    // Starts slot `id` and waits for its first audible block; the time from
    // the start to that block, or a minute when it never came.
    Clock::duration playUntilHeard(int id, AudioPlayerId* player) {
        *player = manager.prepare(id, {1.0f, 0.0f, 0}, 0);
        if (*player == 0) return 1min;
        return untilHeard([&] { manager.playStart(*player); });
    }

    template <class Start>
    Clock::duration untilHeard(Start start) {
        audio_out::armSignalDetector(0.01f);
        const auto asked = Clock::now();
        start();
        Clock::time_point heard;
        return audio_out::waitForSignal(&heard, 2000) ? heard - asked : 1min;
    }

    AudioManager manager;

private:
    std::string savedDriver_;
};

// A block is 11.6 ms; this leaves room for a loaded machine, not for a wake
// that waits on a timer or a slow restart.
constexpr auto kHeardWithin = 200ms;

}  // namespace

TEST_P(OutputSleep, NothingIsPulledWhileNothingPlaysAndCloseIsPrompt) {
    ASSERT_TRUE(fallsAsleep());
    EXPECT_EQ(pullsDuring(400ms), 0u);
    const auto closing = Clock::now();
    manager.terminate();
    EXPECT_LT(Clock::now() - closing, 500ms);
    EXPECT_EQ(audio_out::activeSinkName(), "");
}

TEST_P(OutputSleep, AStartingPlayerWakesItAndItSleepsAgainWhenThePlayerEnds) {
    ASSERT_TRUE(fallsAsleep());
    AudioPlayerId blip = 0;
    EXPECT_LT(playUntilHeard(kBlip, &blip), kHeardWithin);
    ASSERT_TRUE(fallsAsleep());
    EXPECT_EQ(manager.getStatus(blip), dnsound_sdlib::kPlayerStopped);  // it played out
}

TEST_P(OutputSleep, APlayingPlayerKeepsItAwakeUntilPausedOrStopped) {
    ASSERT_TRUE(fallsAsleep());
    AudioPlayerId tone = 0;
    EXPECT_LT(playUntilHeard(kTone, &tone), kHeardWithin);
    std::this_thread::sleep_for(300ms);  // past the idle run that would put it to sleep
    EXPECT_GT(pullsDuring(300ms), 5u);   // about 26 at real-time pace

    ASSERT_EQ(manager.onPause(tone), 0);
    ASSERT_TRUE(fallsAsleep());
    EXPECT_LT(untilHeard([&] { manager.offPause(tone); }), kHeardWithin);

    ASSERT_EQ(manager.stop(tone), 0);
    EXPECT_TRUE(fallsAsleep());
}

// Plays started around the moment the output falls asleep (250 ms after the
// last one ended) must all be heard.
TEST_P(OutputSleep, PlaysAroundTheMomentOfSleepAreAllHeard) {
    AudioPlayerId tone = 0;
    for (auto gap = 230ms; gap <= 290ms; gap += 15ms) {
        ASSERT_LT(playUntilHeard(kTone, &tone), kHeardWithin) << "after a gap of " << gap.count();
        ASSERT_EQ(manager.stop(tone), 0);
        std::this_thread::sleep_for(gap);
    }
}

INSTANTIATE_TEST_SUITE_P(Sinks, OutputSleep,
                         ::testing::Values(audio_out::SinkKind::Device, audio_out::SinkKind::Null),
                         [](const auto& sink) {
                             return sink.param == audio_out::SinkKind::Device ? "SdlDevice" : "RealTimeNull";
                         });

// The puller clears, then mixes, then waits: a player that starts between the
// mix and the wait must still wake it.
TEST(OutputWake, ARingBetweenClearAndWaitIsKeptAndStopReleasesWaits) {
    audio_out::OutputWake wake;
    wake.clear();
    wake.ring();
    auto woke = std::async(std::launch::async, [&] { return wake.waitForRing(); });
    const bool returned = woke.wait_for(2s) == std::future_status::ready;
    wake.stop();  // releases a lost wait, so a failure does not hang the test
    EXPECT_TRUE(returned);
    EXPECT_EQ(woke.get(), returned);

    audio_out::OutputWake closing;
    auto slept = std::async(std::launch::async, [&] { return closing.waitForSleepRequest(); });
    auto rang = std::async(std::launch::async, [&] { return closing.waitForRing(); });
    closing.stop();
    EXPECT_FALSE(slept.get());
    EXPECT_FALSE(rang.get());
}

// Tools measure a sound's lead-in on the capture's timeline, so the capture
// keeps recording silence at its pace.
TEST(OutputSleepCapture, TheRealTimeCaptureNeverSleeps) {
    audio_out::OutputOptions options;
    options.sink = audio_out::SinkKind::Capture;
    options.keepInMemory = true;
    options.idleMsBeforeSleep = 250;
    audio_out::setOutputOptions(options);
    audio_out::clearCaptured();
    AudioManager manager;
    ASSERT_EQ(manager.start(1, 1), 0);
    std::this_thread::sleep_for(500ms);  // twice the idle run of the sleeping sinks
    EXPECT_GT(pullsDuring(300ms), 5u);
    manager.terminate();
    // 0.8 s of silence at real-time pace; a stalled machine may lose some.
    EXPECT_GT(audio_out::capturedSamples().size(), 2u * audio_out::kOutputRate / 2);
}
