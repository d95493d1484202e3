#pragma once
// The mixing state of one audio player: its buffer queue, play state, gain,
// stereo position and rate. Shared between the player object (caller threads)
// and the mixer (the sink's thread).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "SLES/OpenSLES.h"
#include "SLES/OpenSLES_Android.h"

namespace audio_out {

class Mixer;

class MixVoice {
public:
    static constexpr SLuint32 kMaxBuffers = 32;

    // `mixer` is woken whenever this voice starts needing pulls; it outlives
    // the voice (its players hold the output mix).
    MixVoice(int channels, int sampleRate, SLuint32 numBuffers, Mixer* mixer);

    // Caller side (under stateMutex internally).
    SLresult enqueue(const void* data, SLuint32 size);
    SLresult clear();
    void queueState(SLuint32* count, SLuint32* index);
    void setPlayState(SLuint32 state);
    SLuint32 playState() const { return playState_.load(std::memory_order_acquire); }
    void setLevel(SLmillibel level);
    SLmillibel level() const { return level_; }
    void enableStereoPosition(bool enable);
    void setStereoPosition(SLpermille position);
    SLpermille stereoPosition() const { return stereo_; }
    void setRate(SLpermille rate);
    SLpermille rate() const { return rate_; }
    void setCallback(slAndroidSimpleBufferQueueCallback callback, void* context,
                     SLAndroidSimpleBufferQueueItf caller);

    // Waits for a running callback to return; no callback is made afterwards.
    void detach();

    // Playing with buffers queued: the output must keep pulling. A paused or
    // stopped voice, or one that ran dry, needs nothing.
    bool needsPulls() const { return needsPulls_.load(std::memory_order_acquire); }

    // Sink side: adds this voice's output to `out` (interleaved stereo at
    // outRate). Played buffers are reported through the callback as they end.
    // Returns needsPulls() after the block.
    bool mixInto(float* out, std::size_t frames, int outRate);

private:
    struct Buffer {
        const int16_t* samples;
        std::size_t frames;
    };

    // Mixes until `frames` are done or a buffer has been played; returns the
    // frames mixed and sets *bufferDone. Expects stateMutex_ held.
    std::size_t mixSomeLocked(float* out, std::size_t frames, int outRate, bool* bufferDone);
    void updateGainsLocked();
    // Recomputes needsPulls_; true when it just turned on, and the caller
    // wakes the mixer once stateMutex_ is released. Expects stateMutex_ held.
    bool updateNeedsPullsLocked();
    void wakeMixerIf(bool started);

    const int channels_;
    const int sampleRate_;
    const SLuint32 capacity_;
    Mixer* const mixer_;

    std::mutex stateMutex_;     // queue, position, gains
    std::mutex callbackMutex_;  // held while the callback runs; taken before stateMutex_
    bool detached_ = false;     // guarded by callbackMutex_

    Buffer queue_[kMaxBuffers] = {};
    SLuint32 head_ = 0;
    SLuint32 count_ = 0;
    SLuint32 playedIndex_ = 0;  // buffers played since creation
    double position_ = 0.0;     // frames into the head buffer (fractional)

    std::atomic<SLuint32> playState_{SL_PLAYSTATE_STOPPED};
    std::atomic<bool> needsPulls_{false};  // written under stateMutex_
    SLmillibel level_ = 0;
    bool stereoEnabled_ = false;
    SLpermille stereo_ = 0;
    SLpermille rate_ = 1000;
    float gainLeft_ = 1.0f;
    float gainRight_ = 1.0f;

    slAndroidSimpleBufferQueueCallback callback_ = nullptr;
    void* callbackContext_ = nullptr;
    SLAndroidSimpleBufferQueueItf callbackCaller_ = nullptr;
};

}  // namespace audio_out
