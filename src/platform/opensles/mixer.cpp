/*
 * Keeps the list of voices to be heard and sums them into one stereo block per render() call. The
 * list changes under mutex_, but mixing runs on a copy with the lock released. The shared pointers
 * in that copy keep a voice alive until the block ends, even if it is removed meanwhile.
 */
#include "platform/opensles/mixer.h"

#include <algorithm>
#include <cstring>

#include "platform/opensles/audio_output.h"

namespace audio_out {

// Both vectors get their full capacity here and add() refuses to exceed it, so copying the list in
// render() never reallocates.
Mixer::Mixer() {
    voices_.reserve(kMaxVoices);
    snapshot_.reserve(kMaxVoices);
}

bool Mixer::add(std::shared_ptr<MixVoice> voice) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (voices_.size() >= kMaxVoices) return false;
    voices_.push_back(std::move(voice));
    return true;
}

void Mixer::remove(const MixVoice* voice) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it =
        std::find_if(voices_.begin(), voices_.end(), [voice](const auto& v) { return v.get() == voice; });
    if (it != voices_.end()) voices_.erase(it);
}

bool Mixer::render(float* out, std::size_t frames) {
    std::memset(out, 0, frames * 2 * sizeof(float));
    {
        // Mix from a copy so callbacks may create or destroy players.
        std::lock_guard<std::mutex> lock(mutex_);
        snapshot_.assign(voices_.begin(), voices_.end());
    }
    bool busy = false;
    // `|=` does not short-circuit, so voices after the first busy one are still mixed.
    for (auto& voice : snapshot_) busy |= voice->mixInto(out, frames, kOutputRate);
    snapshot_.clear();
    return busy;
}

bool Mixer::active() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [](const auto& v) { return v->needsPulls(); });
}

void Mixer::setWake(OutputWake* wake) {
    std::lock_guard<std::mutex> lock(mutex_);
    wake_ = wake;
}

void Mixer::wake() {
    // Held while ringing so a closing sink can unset wake_ and free it.
    std::lock_guard<std::mutex> lock(mutex_);
    if (wake_) wake_->ring();
}

}  // namespace audio_out
