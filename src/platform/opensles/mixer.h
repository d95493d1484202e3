#pragma once
// Sums every playing player into one stereo float block for the sink, and
// tells a sleeping sink when a player starts needing pulls.

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/opensles/mix_voice.h"
#include "platform/opensles/output_wake.h"

namespace audio_out {

class Mixer {
public:
    static constexpr std::size_t kMaxVoices = 256;

    Mixer();

    // False when kMaxVoices players exist already.
    bool add(std::shared_ptr<MixVoice> voice);
    void remove(const MixVoice* voice);

    // Fills `out` (frames × 2 floats). Runs on the sink's thread; allocates
    // nothing. True while some voice still needs pulls after this block.
    bool render(float* out, std::size_t frames);

    // True when some voice plays with buffers queued.
    bool active();

    // Where wake() rings; null for none. The sink sets it while it runs.
    void setWake(OutputWake* wake);
    // A voice started needing pulls. Any thread; call with no voice lock held.
    void wake();

private:
    std::mutex mutex_;  // guards voices_ and wake_
    std::vector<std::shared_ptr<MixVoice>> voices_;
    OutputWake* wake_ = nullptr;
    std::vector<std::shared_ptr<MixVoice>> snapshot_;  // sink thread only
};

}  // namespace audio_out
