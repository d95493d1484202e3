#pragma once
// The sound manager's one door to the audio layer: owns an AudioManager and
// forwards to it, answering 4 (or a neutral value) while none exists. Kept
// though it only forwards: it is the seam the manager is written against.

#include <cstdint>
#include <memory>

#include "sound/platform/audio_types.h"

namespace dnsound_sdlib {

class AudioManager;

class AudioBridge {
public:
    AudioBridge();
    // Defined in the .cpp, where AudioManager is complete; unique_ptr cannot delete a type that is
    // only declared.
    ~AudioBridge();

    int start(int players, int audioSlots);
    int terminate();
    void update();
    bool needsTick();
    bool isDecoding();
    // This and the three calls below do nothing, so an interruption or suspend reaches no player
    // through them.
    void beginInterruption() {}
    void endInterruption() {}
    void suspend() {}
    void resume() {}
    void waitForDecoding();

    void addAudio(int count);
    int setAudio(const char* path, const _AudioFileCallbacks_* callbacks, int loopStart, int loopEnd,
                 int loadType, int audioId, AudioFinishedFunc finished);
    int removeAudio(int audioId);
    bool findAudioTag(int audioId);
    int getAudioLoadingStatus(int audioId);
    int addReferenceAudio(int audioId);
    std::int64_t getDataSize(int audioId);

    AudioPlayerId prepare(int audioId, const _AudioParams_& params, long long startFrame);
    int playStart(AudioPlayerId id);
    int stop(AudioPlayerId id);
    int onPause(AudioPlayerId id);
    int offPause(AudioPlayerId id);
    int setVolume(AudioPlayerId id, float volume);
    int setPan(AudioPlayerId id, float pan);
    int setPitch(AudioPlayerId id, int cents);
    float getVolume(AudioPlayerId id);
    float getPan(AudioPlayerId id);
    int getPitch(AudioPlayerId id);
    int getStatus(AudioPlayerId id);
    bool isPlaying(AudioPlayerId id);
    long long getCurrentPosition(AudioPlayerId id);

private:
    std::unique_ptr<AudioManager> manager_;
};

}  // namespace dnsound_sdlib
