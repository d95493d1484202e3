#pragma once
// One OpenSL ES audio player fed through a simple buffer queue: a whole
// decoded sound from memory, or 8 KiB blocks decoded ahead by a stream thread.

#include <SLES/OpenSLES.h>
#include <SLES/OpenSLES_Android.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace dnsound_sdlib {

class AudioFileReader;

enum AudioPlayerStatus {
    kPlayerFailed = -1,
    kPlayerStopped = 0,
    kPlayerPlaying = 1,
    kPlayerPaused = 2,
    kPlayerCreated = 3
};

class AudioPlayer {
public:
    static constexpr int kStreamBuffers = 10;
    static constexpr int kStreamBlockBytes = 8192;
    static constexpr int kPrimeBlocks = 7;
    static constexpr int kStreamPeriodMs = 20;

    AudioPlayer() = default;
    ~AudioPlayer() { release(); }
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    int create(SLEngineItf engine, SLObjectItf outputMix, AudioFileReader* reader, long long startFrame);
    // Stops the stream thread and destroys the player; safe to call twice.
    void release();
    int play();
    int stop();
    int onPause();
    int offPause();
    int setVolume(int step);  // 0..127
    int setPan(float pan);    // -1..1
    int setPitch(int cents);  // -1200..1200
    int getStatus();
    long long getCurrentPosition();

    // The millibel level of a volume step (step 0 is silence).
    static SLmillibel levelOfStep(int step);
    // The rate in permille for a pitch in cents.
    static SLpermille rateOfPitch(int cents);

private:
    static void BufferQueueCallback(SLAndroidSimpleBufferQueueItf queue, void* context);
    static void StreamUpdate(AudioPlayer* player);

    // stop() and onPause(): the status and the stream's run flag change under
    // the lock before the play state, so the stream thread feeds no more.
    int halt(int status, SLuint32 playState);
    void onBufferPlayed();
    void updateStream();
    // Expect mutex_ held.
    void writeStreamBuffer();
    int enqueueBuffer(const void* data, SLuint32 size);
    int enqueueStreamBuffer();
    // A primed stream that play() has started begins to sound at once, not at
    // the stream thread's next look 20 ms on. Expects mutex_ held.
    void startPrimedStream();
    void startStreamThread();
    void joinStreamThread();

    AudioFileReader* reader_ = nullptr;
    int loadType_ = 0;
    int bufferCount_ = 1;
    bool started_ = false;
    bool primed_ = false;  // the stream's first blocks are queued
    char* blocks_ = nullptr;
    int blockSizes_[kStreamBuffers] = {};
    int lastBlock_ = -1;
    int writeIndex_ = 0;
    int queued_ = 0;
    int readIndex_ = 0;
    bool endReached_ = false;
    int freeCount_ = 0;
    std::atomic<int> status_{kPlayerCreated};
    std::atomic<bool> streamRunning_{false};
    std::thread streamThread_;
    std::mutex mutex_;
    SLObjectItf object_ = nullptr;
    SLPlayItf play_ = nullptr;
    SLAndroidSimpleBufferQueueItf queue_ = nullptr;
    SLVolumeItf volume_ = nullptr;
    SLPlaybackRateItf rate_ = nullptr;
    int volumeStep_ = 127;
};

}  // namespace dnsound_sdlib
