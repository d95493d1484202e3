#pragma once
// Sums every playing player into one stereo float block for the sink.

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/opensles/mix_voice.h"

namespace audio_out {

class Mixer {
public:
    static constexpr std::size_t kMaxVoices = 256;

    Mixer();

    // False when kMaxVoices players exist already.
    bool add(std::shared_ptr<MixVoice> voice);
    void remove(const MixVoice* voice);

    // Fills `out` (frames × 2 floats). Runs on the sink's thread; allocates nothing.
    void render(float* out, std::size_t frames);

private:
    std::mutex mutex_;  // guards voices_
    std::vector<std::shared_ptr<MixVoice>> voices_;
    std::vector<std::shared_ptr<MixVoice>> snapshot_;  // sink thread only
};

}  // namespace audio_out
