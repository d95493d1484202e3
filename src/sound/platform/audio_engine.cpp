/*
 * Brings up OpenSL ES in the order it demands: engine object, realize, engine interface, then the
 * output mix, which is realized too. Players are built on that engine and mix, so prepare gives
 * null until start has succeeded and again after terminate.
 */
#include "sound/platform/audio_engine.h"

#include "sound/platform/audio_player.h"
#include "sound/platform/audio_types.h"

namespace dnsound_sdlib {

int AudioEngine::start() {
    lastResult_ = slCreateEngine(&engineObject_, 0, nullptr, 0, nullptr, nullptr);
    if (lastResult_ != SL_RESULT_SUCCESS) return kAudioSlFailed;
    lastResult_ = (*engineObject_)->Realize(engineObject_, SL_BOOLEAN_FALSE);
    // lastResult_ carries the first failure through, so the later steps are skipped and terminate
    // undoes what was made.
    if (lastResult_ == SL_RESULT_SUCCESS) {
        lastResult_ = (*engineObject_)->GetInterface(engineObject_, SL_IID_ENGINE, &engine_);
    }
    if (lastResult_ == SL_RESULT_SUCCESS) {
        lastResult_ = (*engine_)->CreateOutputMix(engine_, &outputMix_, 0, nullptr, nullptr);
    }
    if (lastResult_ == SL_RESULT_SUCCESS) {
        lastResult_ = (*outputMix_)->Realize(outputMix_, SL_BOOLEAN_FALSE);
    }
    if (lastResult_ != SL_RESULT_SUCCESS) {
        terminate();
        return kAudioSlFailed;
    }
    return kAudioOk;
}

AudioPlayer* AudioEngine::prepare(AudioFileReader* reader, long long startFrame) {
    if (!engine_ || !outputMix_) return nullptr;
    auto* player = new AudioPlayer;
    if (player->create(engine_, outputMix_, reader, startFrame) != kAudioOk) {
        player->release();
        delete player;
        return nullptr;
    }
    return player;
}

void AudioEngine::terminate() {
    // The mix was made from the engine, so it goes first; the cleared pointers let terminate run
    // again from the destructor.
    if (outputMix_) (*outputMix_)->Destroy(outputMix_);
    outputMix_ = nullptr;
    if (engineObject_) (*engineObject_)->Destroy(engineObject_);
    engineObject_ = nullptr;
    // The interface belongs to the engine object, so it is only cleared.
    engine_ = nullptr;
}

}  // namespace dnsound_sdlib
