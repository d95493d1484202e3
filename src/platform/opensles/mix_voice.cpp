#include "platform/opensles/mix_voice.h"

#include <algorithm>
#include <cmath>

#include "platform/opensles/mixer.h"

namespace audio_out {

namespace {

constexpr float kSampleScale = 1.0f / 32768.0f;

}  // namespace

MixVoice::MixVoice(int channels, int sampleRate, SLuint32 numBuffers, Mixer* mixer)
    : channels_(channels),
      sampleRate_(sampleRate),
      capacity_(std::min<SLuint32>(std::max<SLuint32>(numBuffers, 1), kMaxBuffers)),
      mixer_(mixer) {}

SLresult MixVoice::enqueue(const void* data, SLuint32 size) {
    if (!data || size == 0) return SL_RESULT_PARAMETER_INVALID;
    bool started = false;
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        if (count_ >= capacity_) return SL_RESULT_BUFFER_INSUFFICIENT;
        // A trailing partial frame cannot be played; it is dropped.
        std::size_t frames = size / (2u * static_cast<unsigned>(channels_));
        queue_[(head_ + count_) % capacity_] = {static_cast<const int16_t*>(data), frames};
        ++count_;
        started = updateNeedsPullsLocked();
    }
    wakeMixerIf(started);
    return SL_RESULT_SUCCESS;
}

SLresult MixVoice::clear() {
    std::lock_guard<std::mutex> lock(stateMutex_);
    count_ = 0;
    head_ = 0;
    position_ = 0.0;
    updateNeedsPullsLocked();
    return SL_RESULT_SUCCESS;
}

void MixVoice::queueState(SLuint32* count, SLuint32* index) {
    std::lock_guard<std::mutex> lock(stateMutex_);
    if (count) *count = count_;
    if (index) *index = playedIndex_;
}

void MixVoice::setPlayState(SLuint32 state) {
    bool started = false;
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        // Stopping rewinds the buffer being played; queued buffers stay.
        if (state == SL_PLAYSTATE_STOPPED) position_ = 0.0;
        playState_.store(state, std::memory_order_release);
        started = updateNeedsPullsLocked();
    }
    wakeMixerIf(started);
}

void MixVoice::setLevel(SLmillibel level) {
    std::lock_guard<std::mutex> lock(stateMutex_);
    level_ = level;
    updateGainsLocked();
}

void MixVoice::enableStereoPosition(bool enable) {
    std::lock_guard<std::mutex> lock(stateMutex_);
    stereoEnabled_ = enable;
    updateGainsLocked();
}

void MixVoice::setStereoPosition(SLpermille position) {
    std::lock_guard<std::mutex> lock(stateMutex_);
    stereo_ = std::clamp<SLpermille>(position, -1000, 1000);
    updateGainsLocked();
}

void MixVoice::setRate(SLpermille rate) {
    std::lock_guard<std::mutex> lock(stateMutex_);
    rate_ = rate;
}

void MixVoice::setCallback(slAndroidSimpleBufferQueueCallback callback, void* context,
                           SLAndroidSimpleBufferQueueItf caller) {
    std::lock_guard<std::mutex> cbLock(callbackMutex_);
    callback_ = callback;
    callbackContext_ = context;
    callbackCaller_ = caller;
}

void MixVoice::detach() {
    std::lock_guard<std::mutex> cbLock(callbackMutex_);
    detached_ = true;
    callback_ = nullptr;
}

bool MixVoice::updateNeedsPullsLocked() {
    const bool needs = count_ > 0 && playState_.load(std::memory_order_relaxed) == SL_PLAYSTATE_PLAYING;
    const bool had = needsPulls_.exchange(needs, std::memory_order_acq_rel);
    return needs && !had;
}

void MixVoice::wakeMixerIf(bool started) {
    if (started && mixer_) mixer_->wake();
}

void MixVoice::updateGainsLocked() {
    // Millibels to amplitude; the floor of the range is silence.
    float gain = level_ <= SL_MILLIBEL_MIN ? 0.0f : std::pow(10.0f, level_ / 2000.0f);
    float left = 1.0f, right = 1.0f;
    if (stereoEnabled_) {
        // Balance law: the centre keeps full level on both sides, a hard
        // position silences the other side.
        float p = stereo_ / 1000.0f;
        left = p > 0.0f ? 1.0f - p : 1.0f;
        right = p < 0.0f ? 1.0f + p : 1.0f;
    }
    gainLeft_ = gain * left;
    gainRight_ = gain * right;
}

std::size_t MixVoice::mixSomeLocked(float* out, std::size_t frames, int outRate, bool* bufferDone) {
    *bufferDone = false;
    // Checked under the lock that setPlayState takes, so once a player reads
    // as stopped its buffers are never touched again and may be freed.
    if (playState_.load(std::memory_order_relaxed) != SL_PLAYSTATE_PLAYING) return 0;
    const double step = static_cast<double>(sampleRate_) / outRate * (rate_ / 1000.0);
    const float gl = gainLeft_, gr = gainRight_;
    std::size_t done = 0;
    while (done < frames && count_ > 0) {
        const Buffer& buffer = queue_[head_];
        auto index = static_cast<std::size_t>(position_);
        if (index >= buffer.frames) {
            position_ -= static_cast<double>(buffer.frames);
            head_ = (head_ + 1) % capacity_;
            --count_;
            ++playedIndex_;
            updateNeedsPullsLocked();
            *bufferDone = true;
            return done;
        }
        const float frac = static_cast<float>(position_ - static_cast<double>(index));
        // The next frame may be the first of the next buffer, so a sound split
        // into blocks interpolates across the seam.
        const int16_t* s0 = buffer.samples + index * channels_;
        const int16_t* s1 = s0;
        if (index + 1 < buffer.frames) {
            s1 = s0 + channels_;
        } else if (count_ > 1) {
            s1 = queue_[(head_ + 1) % capacity_].samples;
        }
        float* o = out + done * 2;
        if (channels_ == 1) {
            float v = (s0[0] + (s1[0] - s0[0]) * frac) * kSampleScale;
            o[0] += v * gl;
            o[1] += v * gr;
        } else {
            float l = (s0[0] + (s1[0] - s0[0]) * frac) * kSampleScale;
            float r = (s0[1] + (s1[1] - s0[1]) * frac) * kSampleScale;
            o[0] += l * gl;
            o[1] += r * gr;
        }
        position_ += step;
        ++done;
    }
    return done;
}

bool MixVoice::mixInto(float* out, std::size_t frames, int outRate) {
    std::lock_guard<std::mutex> cbLock(callbackMutex_);
    if (detached_) return false;
    std::size_t done = 0;
    while (done < frames) {
        if (playState_.load(std::memory_order_acquire) != SL_PLAYSTATE_PLAYING) break;
        bool bufferDone = false;
        {
            std::lock_guard<std::mutex> lock(stateMutex_);
            done += mixSomeLocked(out + done * 2, frames - done, outRate, &bufferDone);
        }
        if (!bufferDone) break;  // finished the block or ran dry
        // As on a device: the callback runs on the output's thread, and may
        // enqueue the next buffer right away.
        if (callback_) callback_(callbackCaller_, callbackContext_);
    }
    return needsPulls();
}

}  // namespace audio_out
