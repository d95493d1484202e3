#pragma once
// The output mix behind SL_DATALOCATOR_OUTPUTMIX: one mixer and the sink
// chosen by the host's output options.

#include <memory>

#include "platform/opensles/audio_sink.h"
#include "platform/opensles/mixer.h"

namespace audio_out {

class OutputMix {
public:
    // Opens the sink of the current options (the device falls back to the
    // null sink, saying so once on stderr). False when no sink could run.
    bool start();
    void stop();
    Mixer& mixer() { return mixer_; }

private:
    Mixer mixer_;
    std::unique_ptr<AudioSink> sink_;
};

}  // namespace audio_out
