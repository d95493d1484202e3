// The game's ten sounds, played through the engine from the built assets and
// captured: each is heard, short, and well below full scale. The captures
// are kept as WAV files for listening and for sox.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "capture_analysis.h"
#include "platform/opensles/audio_output.h"
#include "platform/opensles/wav_writer.h"
#include "sound/api/dnsound.h"
#include "step_clock.h"

using dnsound::DNSound;

namespace {

class GameSounds : public ::testing::Test {
protected:
    void SetUp() override {
        captureManually();
        DNSound::setClock(&clock);
        table = std::string(GAME_ASSETS) + "/dnsound/a_sound.sdt";
        dir = std::string(GAME_ASSETS) + "/dnsound/";
        dnsound::_stDNSoundTableInfo_ info{0, table.c_str(), nullptr, 0, dir.c_str()};
        ASSERT_EQ(DNSound::start(&info, nullptr, -1), 0);
        ASSERT_TRUE(clock.waitAsleep());
        ASSERT_EQ(DNSound::getSystemStatus(), dnsound::kStatusRunning);
        ASSERT_EQ(DNSound::loadAll(), 0);
        for (int i = 0; i < 500 && DNSound::getLoadWaitLabelNum() > 0; ++i) {
            ASSERT_TRUE(clock.tick());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(DNSound::getLoadWaitLabelNum(), 0);
    }
    void TearDown() override {
        clock.release();
        DNSound::end();
        DNSound::setClock(nullptr);
    }

    // Plays one label and captures until it has ended (at most `seconds`).
    std::vector<float> capture(int label, double seconds) {
        audio_out::clearCaptured();
        int handle = DNSound::play(label, nullptr);
        EXPECT_NE(handle, 0);
        clock.tick();
        const int blocks = static_cast<int>(seconds * capture::kRate / 1024);
        for (int i = 0; i < blocks; ++i) {
            audio_out::renderNow(1024);
            // About twice real time: a streamed sound decodes a block every 20 ms
            // and must keep ahead of the capture, as it does of a device.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (i % 8 == 7) clock.tick();
            if (DNSound::getInstanceStatus(handle) == 1 && i > 4) break;
        }
        audio_out::renderNow(4096);  // the tail after the player reports its end
        return audio_out::capturedSamples();
    }

    api_test::StepClock clock;
    std::string table, dir;
};

}  // namespace

TEST_F(GameSounds, EveryGameSoundIsHeardShortAndSoft) {
    ASSERT_EQ(DNSound::getLabelNum(), 10);
    EXPECT_GE(DNSound::getMasterID("BGM"), 0);
    EXPECT_GE(DNSound::getMasterID("SE"), 0);
    for (int label = 0; label < 10; ++label) {
        const char* name = DNSound::getLabelName(label);
        ASSERT_NE(name, nullptr);
        std::vector<float> s = capture(label, 3.0);
        capture::Span span = capture::sounding(s, 0.002);
        const double seconds = static_cast<double>(span.count) / capture::kRate;
        const double peak = capture::peak(s);
        EXPECT_GT(peak, 0.05) << name << " is not heard";
        EXPECT_LT(peak, 0.5) << name << " is too loud";
        EXPECT_GT(seconds, 0.02) << name;
        EXPECT_LT(seconds, 1.6) << name << " is too long";
        audio_out::WavWriter wav;
        const std::string path =
            std::string(CAPTURE_DIR) + "/sound_" + std::to_string(label) + "_" + name + ".wav";
        ASSERT_TRUE(wav.open(path, capture::kRate, 2));
        wav.write(s.data(), s.size());
        wav.close();
        std::printf("%d %-12s %.3f s sounding, peak %.3f, rms %.4f -> %s\n", label, name, seconds, peak,
                    capture::rms(s, 0, span.first, span.count > 0 ? span.count : 1), path.c_str());
    }
}
