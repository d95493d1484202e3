// The platform audio layer through our OpenSL ES stand-in and a capture sink
// paced by hand: decoding, memory and streamed playback, pan and pitch.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "capture_analysis.h"
#include "platform/opensles/audio_output.h"
#include "sound/platform/audio_manager.h"
#include "sound/platform/audio_player.h"

using dnsound_sdlib::AudioManager;
using dnsound_sdlib::AudioPlayer;
using dnsound_sdlib::AudioPlayerId;

namespace {

// One result per audio slot, eight to match the second argument of start() in SetUp. They are
// atomic because the loader may report from another thread while the test polls. A value of -1
// means that nothing has been reported yet.
std::atomic<int> lastResult[8];

void finished(int index, int result) { lastResult[index].store(result); }

std::string fixture(const char* name) { return std::string(SOUND_FIXTURES) + "/" + name; }

class AudioLayer : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink is chosen before start(), as the engine takes its output options when it
        // starts. It is set again for each test, which also undoes what the AudioOutput tests have
        // chosen.
        captureManually();
        ASSERT_EQ(manager.start(2, 8), 0);
        for (auto& r : lastResult) r.store(-1);
    }
    void TearDown() override { manager.terminate(); }

    // Decodes `file` into slot `id` and waits until it is done.
    int load(int id, const char* file, int loadType, int loopEnd, int loopStart = 0) {
        // Loop end 0 plays the sound once and -1 repeats it without end. Load type 1 decodes the
        // whole sound into memory and 0 streams it from the file.
        int r = manager.setAudio(fixture(file).c_str(), nullptr, loopStart, loopEnd, loadType, id, &finished);
        if (r != 0) return r;
        // Decoding is waited for in steps of 1 ms, for about two seconds at most. On a timeout the
        // -1 is returned and fails the caller's check. Results are reset only in SetUp, so each
        // slot is good for one load per test.
        for (int i = 0; i < 2000 && lastResult[id].load() < 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return lastResult[id].load();
    }

    AudioPlayerId start(int id, float pan = 0.0f, int pitch = 0) {
        // A player id of 0 means that prepare() refused. It is passed back without starting
        // anything, so the test can check for it.
        AudioPlayerId player = manager.prepare(id, {1.0f, pan, pitch}, 0);
        if (player != 0) manager.playStart(player);
        return player;
    }

    // Pulls audio the way a device would, giving a stream thread time to decode.
    void render(double seconds, int sleepMs = 0) {
        // The length is rounded up to whole blocks of 1024 frames, so slightly more than the asked
        // time is rendered. Timing checks must leave room for that.
        const auto total = static_cast<std::size_t>(seconds * capture::kRate);
        for (std::size_t done = 0; done < total; done += 1024) {
            audio_out::renderNow(1024);
            if (sleepMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
        }
    }

    AudioManager manager;
};

}  // namespace

TEST(AudioPlayerConversions, VolumeStepsAndPitchRates) {
    // The volume curve is not linear: step 64, the middle, is only 406 below full level, while
    // step 0 is the lowest level. A pitch of 1200 is one octave up and gives 1999, not a round
    // 2000, and one octave down gives 500.
    EXPECT_EQ(AudioPlayer::levelOfStep(0), -32768);
    EXPECT_EQ(AudioPlayer::levelOfStep(127), 0);
    EXPECT_EQ(AudioPlayer::levelOfStep(64), -406);
    EXPECT_EQ(AudioPlayer::rateOfPitch(1200), 1999);
    EXPECT_EQ(AudioPlayer::rateOfPitch(-1200), 500);
    EXPECT_EQ(AudioPlayer::rateOfPitch(0), 1000);
}

TEST_F(AudioLayer, MemorySoundIsSilentBeforePlayAndStopsAfterOnePass) {
    ASSERT_EQ(load(0, "tone440.ogg", 1, 0), 0);
    EXPECT_TRUE(manager.findAudioTag(0));
    // One second of mono 16-bit sound at 44100 Hz is 44100 x 2 = 88200 bytes.
    EXPECT_EQ(manager.getDataSize(0), 44100 * 2);
    AudioPlayerId player = manager.prepare(0, {1.0f, 0.0f, 0}, 0);
    ASSERT_NE(player, 0u);
    // Sound is pulled while the player is prepared but not started. This must put silence at the
    // head of the capture, which the peak check below looks at: 4096 frames of two samples each.
    render(0.1);
    manager.playStart(player);
    EXPECT_EQ(manager.getStatus(player), dnsound_sdlib::kPlayerPlaying);
    render(1.3);
    EXPECT_EQ(manager.getStatus(player), dnsound_sdlib::kPlayerStopped);
    std::vector<float> s = audio_out::capturedSamples();
    EXPECT_LT(capture::peak(std::vector<float>(s.begin(), s.begin() + 2 * 4096)), 1e-6);
    capture::Span span = capture::sounding(s, 0.05);
    EXPECT_NEAR(static_cast<double>(span.count) / capture::kRate, 1.0, 0.02);
    // A sine with a peak of 0.5 has an RMS of 0.5 / sqrt(2), about 0.354. Measuring starts 4410
    // frames after the onset, to keep the edge of the sound out of the window.
    EXPECT_NEAR(capture::rms(s, 0, span.first + 4410, 22050), 0.5 / std::sqrt(2.0), 0.03);
    EXPECT_NEAR(capture::frequency(s, 0, span.first + 4410, 22050), 440.0, 5.0);
}

TEST_F(AudioLayer, LoopingMemorySoundRepeatsWithoutEnd) {
    ASSERT_EQ(load(0, "blip.ogg", 1, -1), 0);
    AudioPlayerId player = start(0);
    render(1.0);  // ten passes of a 0.1 s sound
    EXPECT_EQ(manager.getStatus(player), dnsound_sdlib::kPlayerPlaying);
    // One second holds 100 windows of 10 ms. Asking for 99 leaves room for a single one at the
    // edge, while a gap at each of the ten passes would cost far more.
    std::vector<float> s = audio_out::capturedSamples();
    // No gap where the loop restarts: every 10 ms window sounds.
    EXPECT_GE(capture::loudWindows(s, 0.2), 99u);
}

TEST_F(AudioLayer, StreamWithLoopEndZeroEndsAfterItsLastBlock) {
    ASSERT_EQ(load(0, "tone440.ogg", 0, 0), 0);
    EXPECT_EQ(manager.getDataSize(0), 0);  // a stream slot holds only the file's facts
    AudioPlayerId player = start(0);
    ASSERT_NE(player, 0u);
    // A stream's end depends on its decoding thread, so the state is polled instead of rendering a
    // fixed time. The limit is 300 x 0.05 = 15 s of sound, and the sleep between blocks lets the
    // thread keep up.
    for (int i = 0; i < 300 && manager.getStatus(player) != dnsound_sdlib::kPlayerStopped; ++i) {
        render(0.05, 5);
    }
    EXPECT_EQ(manager.getStatus(player), dnsound_sdlib::kPlayerStopped);
    std::vector<float> s = audio_out::capturedSamples();
    // The tone lasts one second, so about 100 windows of 10 ms should be loud. Much less means
    // lost blocks, and much more means that a block was repeated or the end was missed.
    EXPECT_NEAR(static_cast<double>(capture::loudWindows(s, 0.2)), 100.0, 3.0);
}

TEST_F(AudioLayer, LoopingStreamNeverReachesItsEnd) {
    ASSERT_EQ(load(0, "blip.ogg", 0, -1), 0);
    AudioPlayerId player = start(0);
    for (int i = 0; i < 20; ++i) render(0.05, 8);
    EXPECT_EQ(manager.getStatus(player), dnsound_sdlib::kPlayerPlaying);
    EXPECT_GT(manager.getCurrentPosition(player), 0);
    std::vector<float> s = audio_out::capturedSamples();
    // The limit is lower than for the memory sound, because a stream may run dry for a moment when
    // its thread is late. A file played only once would give about 10 loud windows.
    EXPECT_GE(capture::loudWindows(s, 0.2), 80u);  // a second of sound from a 0.1 s file
}

TEST_F(AudioLayer, PanAndPitchChangeWhatIsCaptured) {
    ASSERT_EQ(load(0, "tone440.ogg", 1, -1), 0);
    AudioPlayerId player = start(0, -1.0f, 0);
    render(0.3);
    std::vector<float> left = audio_out::capturedSamples();
    // Channel 0 is the left one and channel 1 the right one. Full left pan must silence the right
    // side and not just lower it.
    EXPECT_GT(capture::rms(left, 0, 4096, 8192), 0.3);
    EXPECT_LT(capture::rms(left, 1, 4096, 8192), 1e-4);

    audio_out::clearCaptured();
    ASSERT_EQ(manager.setPan(player, 0.0f), 0);
    ASSERT_EQ(manager.setPitch(player, 1200), 0);
    render(0.3);
    std::vector<float> up = audio_out::capturedSamples();
    // The right channel is measured on purpose: it was silent before, so this proves the new pan
    // along with the pitch. One octave up turns 440 Hz into 880.
    EXPECT_NEAR(capture::frequency(up, 1, 1024, 11025), 880.0, 8.0);

    audio_out::clearCaptured();
    ASSERT_EQ(manager.setPitch(player, -1200), 0);
    render(0.3);
    std::vector<float> down = audio_out::capturedSamples();
    // Pitch is set against the original sound and not the current one. Going from +1200 to -1200
    // gives 440 / 2 = 220 Hz, where a relative change would have led back to 440.
    EXPECT_NEAR(capture::frequency(down, 0, 1024, 11025), 220.0, 4.0);

    audio_out::clearCaptured();
    ASSERT_EQ(manager.setVolume(player, 0.0f), 0);
    render(0.1);
    EXPECT_LT(capture::peak(audio_out::capturedSamples()), 1e-6);
    // Values beyond the range are refused with an error and not clamped. The limits themselves, -1
    // for pan and 1200 either way for pitch, were accepted above.
    EXPECT_EQ(manager.setPan(player, 1.5f), dnsound_sdlib::kAudioOutOfRange);
    EXPECT_EQ(manager.setPitch(player, 1300), dnsound_sdlib::kAudioOutOfRange);
}

TEST_F(AudioLayer, StereoAtAnotherRateIsResampled) {
    ASSERT_EQ(load(0, "tone_22k_stereo.ogg", 1, 0), 0);
    start(0);
    render(0.4);
    std::vector<float> s = audio_out::capturedSamples();
    // The file has a different tone on each side, so swapped or mixed channels would be noticed as
    // well as a wrong playing speed.
    EXPECT_NEAR(capture::frequency(s, 0, 2048, 11025), 440.0, 6.0);
    EXPECT_NEAR(capture::frequency(s, 1, 2048, 11025), 880.0, 8.0);
}

TEST_F(AudioLayer, SlotsReportFailuresAndKeepReferences) {
    // A failed load still occupies its slot, so findAudioTag() says that loading has ended and not
    // that it worked. Callers learn the outcome from the callback's result or from prepare()
    // returning 0.
    EXPECT_EQ(load(0, "missing.ogg", 1, 0), dnsound_sdlib::kAudioOpenFailed);
    EXPECT_TRUE(manager.findAudioTag(0));                   // counts as loaded...
    EXPECT_EQ(manager.prepare(0, {1.0f, 0.0f, 0}, 0), 0u);  // ...but plays nothing
    EXPECT_EQ(load(1, "not_vorbis.ogg", 1, 0), dnsound_sdlib::kAudioNotVorbis);
    EXPECT_EQ(load(2, "tone_8k.ogg", 1, 0), 0);
    EXPECT_EQ(manager.prepare(2, {1.0f, 0.0f, 0}, 0), 0u);  // 8 kHz is not an accepted rate

    ASSERT_EQ(load(3, "blip.ogg", 1, 0), 0);
    // A loaded slot is not overwritten. It has to be removed before another sound can go in, and
    // the refusal comes straight from setAudio() without a callback to wait for.
    EXPECT_EQ(manager.setAudio(fixture("blip.ogg").c_str(), nullptr, 0, 0, 1, 3, &finished),
              dnsound_sdlib::kAudioSlotBusy);
    // Loading counts as one reference and this adds a second. The first removal only drops the
    // count from 2 to 1 and reports that the sound was not removed, and the second one frees it.
    // The same code also answers for an empty slot.
    manager.addReferenceAudio(3);
    EXPECT_EQ(manager.removeAudio(3), dnsound_sdlib::kAudioNotRemoved);
    EXPECT_TRUE(manager.findAudioTag(3));
    EXPECT_EQ(manager.removeAudio(3), 0);
    EXPECT_FALSE(manager.findAudioTag(3));
    EXPECT_EQ(manager.removeAudio(3), dnsound_sdlib::kAudioNotRemoved);  // nothing left
}

TEST_F(AudioLayer, APlayingSlotIsNotFreedAndTheOldestPlayerGivesWay) {
    // The sound loops so that neither player can finish by itself. Both are then certain to be
    // busy when the third one is asked for.
    ASSERT_EQ(load(0, "tone440.ogg", 1, -1), 0);
    AudioPlayerId first = start(0);
    AudioPlayerId second = start(0);
    EXPECT_EQ(manager.removeAudio(0), dnsound_sdlib::kAudioNotRemoved);  // players use it
    AudioPlayerId third = start(0);  // both player slots busy: the oldest is taken
    ASSERT_NE(third, 0u);
    EXPECT_EQ(manager.getStatus(first), 0);
    EXPECT_EQ(manager.playStart(first), dnsound_sdlib::kAudioWrongState);
    EXPECT_EQ(manager.getStatus(second), dnsound_sdlib::kPlayerPlaying);
    // The part of the id above the low 16 bits is the player slot, so the third player sits where
    // the first one was. The full ids differ, which is why the first id now gives status 0 and
    // can't be started.
    EXPECT_EQ(third / 65536, first / 65536);
}

TEST(AudioOutput, WithoutADeviceTheEngineRunsOnTheNullSinkAndSaysSoOnce) {
    // A driver name that does not exist makes opening the device fail on any machine, with or
    // without real sound hardware.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    audio_out::OutputOptions options;  // the device, as the game asks
    audio_out::setOutputOptions(options);
    for (int round = 0; round < 2; ++round) {
        ::testing::internal::CaptureStderr();
        AudioManager manager;
        EXPECT_EQ(manager.start(2, 2), 0);  // sound never stops the game from starting
        EXPECT_EQ(audio_out::activeSinkName(), "null");
        manager.terminate();
        // The engine is stopped before the text is collected, so messages from both start and
        // shutdown are covered. The report is expected in round 0 only, so it must be remembered
        // beyond the life of one AudioManager.
        const std::string said = ::testing::internal::GetCapturedStderr();
        const bool reported = said.find("running without sound output") != std::string::npos;
        EXPECT_EQ(reported, round == 0) << said;
    }
    EXPECT_EQ(audio_out::activeSinkName(), "");
    // The variable belongs to the whole process and would otherwise reach the tests that run
    // later.
    unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioOutput, TheCaptureSinkWritesWhatWouldBeHeardToAWavFile) {
    const std::string path = std::string(CAPTURE_DIR) + "/capture_sink_test.wav";
    audio_out::OutputOptions options;
    options.sink = audio_out::SinkKind::Capture;
    options.capturePath = path;
    audio_out::setOutputOptions(options);  // real-time pace, on the sink's own thread
    {
        AudioManager manager;
        ASSERT_EQ(manager.start(1, 1), 0);
        ASSERT_EQ(manager.setAudio(fixture("blip.ogg").c_str(), nullptr, 0, 0, 1, 0, &finished), 0);
        // This test has no use for the callback's result, so it waits for the slot to count as
        // loaded, again for about two seconds at most.
        for (int i = 0; i < 2000 && !manager.findAudioTag(0); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        AudioPlayerId player = manager.prepare(0, {1.0f, 0.0f, 0}, 0);
        manager.playStart(player);
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        EXPECT_EQ(manager.getStatus(player), dnsound_sdlib::kPlayerStopped);  // 0.1 s, played out
        // The sink is shut down before the file is opened below, so that the header and the
        // samples are complete when they are read.
        manager.terminate();
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char header[44];
    ASSERT_EQ(std::fread(header, 1, 44, f), 44u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header), 4), "RIFF");
    // Bytes 40 to 43 of the header hold the size of the sample data, lowest byte first.
    const std::uint32_t dataBytes = header[40] | header[41] << 8 | header[42] << 16 | header[43] << 24;
    // The bound is 44100 x 4 / 5 = 35280 bytes. At 4 bytes per stereo frame that is 8820 frames or
    // 0.2 s, a little less than the 0.25 s slept, as the sink's thread does not run exactly in
    // step.
    EXPECT_GT(dataBytes, 44100u * 4 / 5);  // about a quarter second of stereo 16-bit
    std::vector<short> pcm(dataBytes / 2);
    EXPECT_EQ(std::fread(pcm.data(), 2, pcm.size(), f), pcm.size());
    std::fclose(f);
    int loud = 0;
    // Half scale peaks near 16384, so 8000 separates the blip from silence. Its 0.1 s holds 4410 x
    // 2 = 8820 samples, and 2000 loud ones are enough since a wave also passes through zero.
    for (short v : pcm) loud += (v > 8000 || v < -8000);
    EXPECT_GT(loud, 2000);  // the blip's 0.1 s at half scale
}

TEST_F(AudioLayer, AStreamSoundsAsSoonAsItsFirstBlocksAreQueued) {
    ASSERT_EQ(load(0, "tone440_long.ogg", 0, 0), 0);
    AudioPlayerId player = start(0);
    ASSERT_NE(player, 0u);
    // Priming decodes 7 blocks of 8 KiB of this mono sound before it may play.
    constexpr long long kPrimedFrames = 7LL * 8192 / 2;
    // Nothing is rendered during this wait, so the position moves through decoding alone. The goal
    // is 7 x 8192 / 2 = 28672 frames, at two bytes per mono frame.
    for (int i = 0; i < 2000 && manager.getCurrentPosition(player) < kPrimedFrames; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GE(manager.getCurrentPosition(player), kPrimedFrames);
    // Heard within 10 ms of that, well before the stream thread's next look.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(10);
    bool heard = false;
    while (!heard && std::chrono::steady_clock::now() < deadline) {
        // The capture is emptied before each pull, so only the newest 64 frames are judged. Such
        // short pulls let the loop look many times within the 10 ms.
        audio_out::clearCaptured();
        audio_out::renderNow(64);
        heard = capture::peak(audio_out::capturedSamples()) > 0.1f;
    }
    EXPECT_TRUE(heard);
}
