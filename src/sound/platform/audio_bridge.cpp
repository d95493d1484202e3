/*
 * Passes player and audio calls on to an AudioManager that exists from a successful start until
 * terminate. Outside that time the calls are still accepted: those that return a result code give
 * kAudioWrongState, queries give a fixed fallback value, and the rest do nothing. The sound
 * manager can therefore call in without first asking whether audio is running. After terminate the
 * bridge can be started again with a new manager.
 */
#include "sound/platform/audio_bridge.h"

#include "sound/platform/audio_manager.h"

namespace dnsound_sdlib {

AudioBridge::AudioBridge() = default;
// An earlier terminate does no harm, as the second call finds no manager and just returns a code.
AudioBridge::~AudioBridge() { terminate(); }

// A second start is refused and leaves the running manager as it is. When the new manager fails to
// start it is dropped, so the bridge counts as not started and start can be tried again.
int AudioBridge::start(int players, int audioSlots) {
    if (manager_) return kAudioWrongState;
    manager_ = std::make_unique<AudioManager>();
    int result = manager_->start(players, audioSlots);
    if (result != kAudioOk) manager_.reset();
    return result;
}

int AudioBridge::terminate() {
    if (!manager_) return kAudioWrongState;
    // The manager shuts down while it still exists; its destruction follows.
    manager_->terminate();
    manager_.reset();
    return kAudioOk;
}

void AudioBridge::update() {
    if (manager_) manager_->orderPlayer();
}

bool AudioBridge::needsTick() { return manager_ && manager_->needsTick(); }
bool AudioBridge::isDecoding() { return manager_ && manager_->isDecoding(); }

void AudioBridge::waitForDecoding() {
    if (manager_) manager_->waitForDecoding();
}

void AudioBridge::addAudio(int count) {
    if (manager_) manager_->addAudio(count);
}

int AudioBridge::setAudio(const char* path, const _AudioFileCallbacks_* callbacks, int loopStart, int loopEnd,
                          int loadType, int audioId, AudioFinishedFunc finished) {
    return manager_ ? manager_->setAudio(path, callbacks, loopStart, loopEnd, loadType, audioId, finished)
                    : kAudioWrongState;
}

int AudioBridge::removeAudio(int audioId) {
    return manager_ ? manager_->removeAudio(audioId) : kAudioWrongState;
}
bool AudioBridge::findAudioTag(int audioId) { return manager_ && manager_->findAudioTag(audioId); }
int AudioBridge::getAudioLoadingStatus(int audioId) {
    return manager_ ? manager_->getAudioLoadingStatus(audioId) : 0;
}
int AudioBridge::addReferenceAudio(int audioId) {
    return manager_ ? manager_->addReferenceAudio(audioId) : kAudioWrongState;
}
std::int64_t AudioBridge::getDataSize(int audioId) { return manager_ ? manager_->getDataSize(audioId) : 0; }

// With no manager the id is 0, so a caller has to check the id before using it.
AudioPlayerId AudioBridge::prepare(int audioId, const _AudioParams_& params, long long startFrame) {
    return manager_ ? manager_->prepare(audioId, params, startFrame) : 0;
}
int AudioBridge::playStart(AudioPlayerId id) { return manager_ ? manager_->playStart(id) : kAudioWrongState; }
int AudioBridge::stop(AudioPlayerId id) { return manager_ ? manager_->stop(id) : kAudioWrongState; }
int AudioBridge::onPause(AudioPlayerId id) { return manager_ ? manager_->onPause(id) : kAudioWrongState; }
int AudioBridge::offPause(AudioPlayerId id) { return manager_ ? manager_->offPause(id) : kAudioWrongState; }
int AudioBridge::setVolume(AudioPlayerId id, float volume) {
    return manager_ ? manager_->setVolume(id, volume) : kAudioWrongState;
}
int AudioBridge::setPan(AudioPlayerId id, float pan) {
    return manager_ ? manager_->setPan(id, pan) : kAudioWrongState;
}
int AudioBridge::setPitch(AudioPlayerId id, int cents) {
    return manager_ ? manager_->setPitch(id, cents) : kAudioWrongState;
}
float AudioBridge::getVolume(AudioPlayerId id) { return manager_ ? manager_->getVolume(id) : 0.0f; }
float AudioBridge::getPan(AudioPlayerId id) { return manager_ ? manager_->getPan(id) : 0.0f; }
int AudioBridge::getPitch(AudioPlayerId id) { return manager_ ? manager_->getPitch(id) : 0; }
// The fallback is -1 and not 0, because SoundManager::updateVoice takes a status of 0 as its cue
// to release a duck.
int AudioBridge::getStatus(AudioPlayerId id) { return manager_ ? manager_->getStatus(id) : -1; }
bool AudioBridge::isPlaying(AudioPlayerId id) { return manager_ && manager_->isPlaying(id); }
long long AudioBridge::getCurrentPosition(AudioPlayerId id) {
    return manager_ ? manager_->getCurrentPosition(id) : 0;
}

}  // namespace dnsound_sdlib
