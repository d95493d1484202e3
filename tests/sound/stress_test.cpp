// The public interface under load: four threads make every kind of request
// while a fifth suspends and resumes the engine, and the engine is ended
// while they go on, then started again. Run it under the address and thread
// sanitizers too: what it checks is mostly that nothing breaks.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/opensles/audio_output.h"
#include "sdt_builder.h"
#include "sound/api/dnsound.h"
#include "sound/platform/audio_types.h"

using dnsound::DNSound;

namespace {

// Memory and streamed sounds, a loop, a group, a reserved start, a duck with
// and without a delay, and a remembered position: every path of a play.
sdt_test::Table busyTable() {
    sdt_test::Table t;
    t.voiceCount = 6;
    t.masters = {{"BGM", 1.0f}, {"SE", 1.0f}};
    t.categories = {{"music", 2, 1.0f, 0, "BGM"}, {"se", 3, 1.0f, 1, "SE"}};
    auto label = [](const char* name, const char* category, const char* file) {
        sdt_test::Label l;
        l.name = name;
        l.category = category;
        l.file = file;
        l.fadeOutTime = 40;
        l.pauseFadeOutTime = 30;
        l.unpauseFadeInTime = 30;
        return l;
    };
    t.labels = {label("loop", "music", "tone440.ogg"),
                label("blip", "se", "blip.ogg"),
                label("stream", "music", "tone440_long.ogg"),
                label("grouped", "se", "blip.ogg"),
                label("reserved", "se", "tone440.ogg"),
                label("fanfare", "se", "blip.ogg"),
                label("late", "se", "blip.ogg")};
    t.labels[0].loopEnd = -1;
    t.labels[0].fadeInTime = 50;
    t.labels[2].loadType = 0;
    t.labels[2].keepPosition = 1;
    t.labels[2].resumeFadeInTime = 20;
    t.labels[3].group = "g";
    t.labels[3].maxPlaybacks = 2;
    t.labels[4].reserveOnLimit = 1;
    t.labels[5].duckCategory = "music";
    t.labels[5].duckFadeTime = 50;
    t.labels[5].duckVolume = 0.5f;
    t.labels[5].duckReleaseTime = 60;
    t.labels[6].duckCategory = "music";
    t.labels[6].duckStartDelay = 40;
    t.labels[6].duckVolume = 0.3f;
    t.stages = {{{"all", {0, 1, 2, 3, 4, 5, 6}}}};
    return t;
}

class SoundStress : public ::testing::Test {
protected:
    void SetUp() override {
        audio_out::OutputOptions options;
        options.sink = audio_out::SinkKind::Null;  // real-time: players end, callbacks run
        audio_out::setOutputOptions(options);
        bytes = busyTable().bytes();
        dir = std::string(SOUND_FIXTURES) + "/";
    }
    void TearDown() override { DNSound::end(); }

    bool startAndLoad() {
        dnsound::_stDNSoundTableInfo_ info{0, nullptr, bytes.data(), static_cast<int>(bytes.size()),
                                           dir.c_str()};
        if (DNSound::start(&info, nullptr, 2) != 0) return false;
        for (int i = 0; i < 2000 && DNSound::getSystemStatus() == dnsound::kStatusStarting; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (DNSound::getSystemStatus() != dnsound::kStatusRunning) return false;
        // Loads are left to finish under the load, some of them.
        return DNSound::loadAll() == 0;
    }

    std::vector<unsigned char> bytes;
    std::string dir;
};

// What any queued or immediate request may answer.
const std::set<int> kAnswers = {dnsound::kSoundOk, dnsound::kSoundUnknown, dnsound::kSoundNotRunning,
                                dnsound::kSoundQueueFull};

// One caller: random requests until `go` clears; returns how many answered
// outside kAnswers.
int hammer(unsigned seed, const std::atomic<bool>& go, std::atomic<long>& made) {
    std::mt19937 random(seed);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<int> handles;
    int odd = 0;
    dnsound::_SoundParams_ params;
    DNSound::initSoundParams(&params);
    for (int i = 0; go.load(); ++i) {
        const int label = pick(8) - 1;  // -1 and 7 name nothing
        const int handle = handles.empty() ? pick(1 << 20) : handles[pick(static_cast<int>(handles.size()))];
        params.useVolume = pick(2) == 0;
        params.fadeOutTime = pick(60);
        params.volumeFadeTime = pick(60);
        int answer = 0;
        switch (pick(16)) {
        case 0:
        case 1:
        case 2: {
            const int h = pick(4) == 0 ? DNSound::play("blip", &params) : DNSound::play(label, &params);
            if (h < 0) ++odd;
            if (h > 0 && h < 64 * 65536) handles.push_back(h);
            if (handles.size() > 32) handles.erase(handles.begin());
            break;
        }
        case 3: answer = DNSound::stop(handle, pick(2) ? &params : nullptr); break;
        case 4: answer = DNSound::pause(handle, pick(2) == 0, &params); break;
        case 5: answer = DNSound::stopLabel(label, nullptr); break;
        case 6: answer = DNSound::pauseCategory(pick(3), pick(2) == 0, &params); break;
        case 7: answer = DNSound::setInstanceVolume(handle, pick(11) / 10.0f, pick(80)); break;
        case 8: answer = DNSound::setCategoryVolume(pick(2), pick(11) / 10.0f, pick(80)); break;
        case 9: answer = DNSound::setMasterVolume("BGM", pick(11) / 10.0f, pick(80)); break;
        case 10:
            answer = pick(2) ? DNSound::setInstancePan(handle, pick(21) / 10.0f - 1.0f, pick(50))
                             : DNSound::setInstancePitch(handle, pick(2401) - 1200, pick(50));
            break;
        case 11: answer = DNSound::setMute(pick(4) == 0); break;
        case 12:
            if (pick(3)) {
                answer = DNSound::loadLabel(label);
            } else {
                answer = DNSound::unloadLabel(label);
                // The audio layer's answer passes through: the sound is still in use.
                if (answer == dnsound_sdlib::kAudioNotRemoved) answer = 0;
            }
            break;
        case 13: answer = DNSound::duckingEnd(5, pick(2) ? -1 : 10); break;
        case 14:
            DNSound::isPlaying(handle);
            DNSound::getInstanceStatus(handle);
            DNSound::getInstanceVolume(handle);
            DNSound::isPlayingLabel(label);
            DNSound::getLoadWaitLabelNum();
            break;
        default:
            answer = pick(2) ? DNSound::stopAll(&params) : DNSound::pauseAll(pick(2) == 0, nullptr);
            break;
        }
        if (!kAnswers.count(answer)) ++odd;
        made.fetch_add(1, std::memory_order_relaxed);
        if (i % 32 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return odd;
}

}  // namespace

TEST_F(SoundStress, FourCallersSuspendsAndEndUnderLoad) {
    constexpr int kRounds = 3;
    std::atomic<long> made{0};
    for (int round = 0; round < kRounds; ++round) {
        ASSERT_TRUE(startAndLoad()) << "round " << round;
        std::atomic<bool> calling{true}, suspending{true};
        std::atomic<int> odd{0};
        std::vector<std::thread> callers;
        for (int t = 0; t < 4; ++t) {
            callers.emplace_back(
                [&, t] { odd += hammer(static_cast<unsigned>(round * 10 + t), calling, made); });
        }
        std::thread lifecycle([&] {
            while (suspending.load()) {
                DNSound::suspend();
                std::this_thread::sleep_for(std::chrono::milliseconds(15));
                DNSound::resume();
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        suspending = false;
        lifecycle.join();
        if (round % 2 == 1) DNSound::suspend();  // ended from the background too
        // Ended while the callers are at it; they go on a while against no engine.
        EXPECT_EQ(DNSound::end(), 0) << "round " << round;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        calling = false;
        for (auto& c : callers) c.join();
        EXPECT_EQ(DNSound::getSystemStatus(), dnsound::kStatusNotStarted);
        EXPECT_EQ(odd.load(), 0) << "answers outside the documented codes, round " << round;
    }
    EXPECT_GT(made.load(), 4000);
    std::printf("%ld requests in %d rounds\n", made.load(), kRounds);
}
