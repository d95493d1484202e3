#pragma once
// Audio data slots (one per distinct sound file) and player slots (one per
// voice), over the OpenSL ES engine.

#include <cstdint>
#include <vector>

#include "sound/platform/audio_engine.h"
#include "sound/platform/audio_file_reader.h"
#include "sound/platform/audio_player.h"
#include "sound/platform/audio_types.h"
#include "sound/platform/decode_tracker.h"

namespace dnsound_sdlib {

class AudioPlayer;

class AudioManager {
public:
    AudioManager() = default;
    ~AudioManager() { terminate(); }
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    int start(int players, int audioSlots);
    void terminate();
    void addAudio(int count);
    int setAudio(const char* path, const _AudioFileCallbacks_* callbacks, int loopStart, int loopEnd,
                 int loadType, int audioId, AudioFinishedFunc finished);
    int removeAudio(int audioId);
    bool findAudioTag(int audioId) const;
    int getAudioLoadingStatus(int audioId) const;
    int addReferenceAudio(int audioId);
    std::int64_t getDataSize(int audioId) const;
    // Waits until no slot is being decoded.
    void waitForDecoding() { decoding_.waitIdle(); }

    // A player id, or 0 when none could be made.
    AudioPlayerId prepare(int audioId, const _AudioParams_& params, long long startFrame);
    int playStart(AudioPlayerId id);
    int stop(AudioPlayerId id);
    int onPause(AudioPlayerId id);
    int offPause(AudioPlayerId id);
    int setVolume(AudioPlayerId id, float volume);
    int setPan(AudioPlayerId id, float pan);
    int setPitch(AudioPlayerId id, int cents);
    float getVolume(AudioPlayerId id) const;
    float getPan(AudioPlayerId id) const;
    int getPitch(AudioPlayerId id) const;
    int getStatus(AudioPlayerId id);
    bool isPlaying(AudioPlayerId id) { return getStatus(id) == kPlayerPlaying; }
    long long getCurrentPosition(AudioPlayerId id);

    // Releases finished players (each tick).
    void orderPlayer();
    // A player sounds, is being made or waits to be released: the tick is
    // still needed. A paused player needs none.
    bool needsTick();
    // A slot is being decoded; its decoder reports its end through the
    // slot's finish callback.
    bool isDecoding();
    // Frees the oldest active player slot.
    void stopOldPlayer();

private:
    struct PlayerSlot {
        int index = 0;
        AudioFileReader reader;
        AudioPlayer* player = nullptr;
        float volume = 1.0f;
        float pan = 0.0f;
        int pitch = 0;
        PlayerSlot* next = nullptr;
        PlayerSlot* prev = nullptr;
        AudioPlayerId id = 0;
    };

    AudioFileReader* slotReader(int audioId) const;
    // The slot when `id` names its current player; *code gets the error otherwise.
    PlayerSlot* matchingSlot(AudioPlayerId id, int* code) const;
    void releaseSlot(PlayerSlot* slot);
    void unlinkActive(PlayerSlot* slot);
    void pushFree(PlayerSlot* slot);

    bool started_ = false;
    AudioEngine engine_;
    std::vector<AudioFileReader*> audioSlots_;
    std::vector<PlayerSlot*> playerSlots_;
    PlayerSlot* activeHead_ = nullptr;
    PlayerSlot* activeTail_ = nullptr;
    PlayerSlot* freeHead_ = nullptr;
    std::uint16_t serial_ = 0;
    DecodeTracker decoding_;
};

}  // namespace dnsound_sdlib
