#pragma once
// A sound manager over a test table, on a clock the test moves, with the
// output captured and mixed only when the test asks.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "capture_analysis.h"
#include "platform/opensles/audio_output.h"
#include "sdt_builder.h"
#include "sound/manager/sound_manager.h"
#include "sound/platform/audio_player.h"

namespace manager_test {

class FakeClock : public dnsound::SoundClock {
public:
    double nowMs() override { return now; }
    void sleepMs(int ms) override { now += ms; }
    double now = 1000.0;
};

// Decoders report back here, as the engine's command layer routes them.
inline dnsound_private::SoundManager* reportingManager = nullptr;
inline std::atomic<int> decodesFinished{0};
inline void noteFinished(int label, int result) {
    if (reportingManager) reportingManager->loadLabelFinishCallback(label, result);
    decodesFinished.fetch_add(1);
}

class ManagerTest : public ::testing::Test {
protected:
    void SetUp() override { captureManually(); }
    void TearDown() override {
        manager.end();
        reportingManager = nullptr;
    }

    // The amplitude the player gives a chain level (its volume steps are not linear).
    static double amplitudeOf(float level) {
        int step = static_cast<int>(level * 127.0f);
        return std::pow(10.0, dnsound_sdlib::AudioPlayer::levelOfStep(step) / 2000.0);
    }

    // Starts on `table` with its sounds from the fixtures folder, all loaded.
    void start(const sdt_test::Table& table) {
        bytes = table.bytes();
        const std::string dir = std::string(SOUND_FIXTURES) + "/";
        dnsound::_stDNSoundTableInfo_ info{0, nullptr, bytes.data(), static_cast<int>(bytes.size()),
                                           dir.c_str()};
        ASSERT_EQ(manager.start(&info, nullptr), 0);
        reportingManager = &manager;
        decodesFinished.store(0);
        int decoding = 0;
        for (int label = 0; label < manager.getLabelCount(); ++label) {
            bool already = false;
            if (manager.loadLabel(label, &noteFinished, already) == 0 && !already) ++decoding;
        }
        for (int i = 0; i < 3000 && decodesFinished.load() < decoding; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(decodesFinished.load(), decoding) << "labels did not load";
    }

    // One sound-thread tick `ms` after the previous one.
    void tick(double ms = 33.0) {
        clock.now += ms;
        manager.update();
    }
    void ticks(int n, double ms = 33.0) {
        for (int i = 0; i < n; ++i) tick(ms);
    }

    static dnsound::_SoundParams_ params() {
        dnsound::_SoundParams_ p;
        dnsound::initSoundParamsDefaults(&p);
        return p;
    }

    const dnsound_private::SoundPort& voiceOf(dnsound::SoundInstanceId id) {
        return *manager.getVoice(static_cast<int>((id >> 16) & 0xFFFF));
    }

    // Mixes `seconds` and returns what was heard.
    std::vector<float> listen(double seconds) {
        audio_out::clearCaptured();
        audio_out::renderNow(static_cast<std::size_t>(seconds * capture::kRate));
        return audio_out::capturedSamples();
    }

    FakeClock clock;
    dnsound_private::SoundManager manager{&clock};
    std::vector<unsigned char> bytes;
};

// A looping label of category `category` playing `file`.
inline sdt_test::Label label(const char* name, const char* category = "se",
                             const char* file = "tone440.ogg") {
    sdt_test::Label l;
    l.name = name;
    l.category = category;
    l.file = file;
    l.loopEnd = -1;  // keeps sounding until stopped
    return l;
}

}  // namespace manager_test
