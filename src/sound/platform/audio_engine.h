#pragma once
// The OpenSL ES engine and output mix; makes audio players.

#include <SLES/OpenSLES.h>

namespace dnsound_sdlib {

class AudioFileReader;
class AudioPlayer;

class AudioEngine {
public:
    ~AudioEngine() { terminate(); }
    // 0, or 3 when an OpenSL ES call failed.
    int start();
    // A created player, or null.
    AudioPlayer* prepare(AudioFileReader* reader, long long startFrame);
    void terminate();

private:
    SLObjectItf engineObject_ = nullptr;
    SLEngineItf engine_ = nullptr;
    SLObjectItf outputMix_ = nullptr;
    SLresult lastResult_ = SL_RESULT_SUCCESS;
};

}  // namespace dnsound_sdlib
