/*
 * Keeps the decoded sounds in audioSlots_ and hands out a fixed set of player slots, each either
 * on the free list or on the active list. setAudio starts a decode; once it has finished, prepare
 * links a free slot's reader to the sound, has the engine make a player and returns an id, which
 * the control calls resolve through matchingSlot. stop only halts a player: its slot comes back
 * when orderPlayer or stopOldPlayer releases it. The lists have no lock, so calls into the manager
 * must not overlap; only the decoding threads run beside them, and decoding_ counts those.
 */
#include "sound/platform/audio_manager.h"

#include "sound/platform/audio_player.h"

namespace dnsound_sdlib {

int AudioManager::start(int players, int audioSlots) {
    if (started_) return kAudioWrongState;
    if (engine_.start() != kAudioOk) return kAudioSlFailed;
    audioSlots_.assign(static_cast<std::size_t>(audioSlots > 0 ? audioSlots : 0), nullptr);
    playerSlots_.clear();
    freeHead_ = activeHead_ = activeTail_ = nullptr;
    // Pushed from the highest index down, so the free list starts at index 0 and the loop below
    // stores slot i at playerSlots_[i]. matchingSlot depends on that.
    for (int i = players - 1; i >= 0; --i) {
        auto* slot = new PlayerSlot;
        slot->index = i;
        slot->next = freeHead_;
        freeHead_ = slot;
    }
    for (PlayerSlot* s = freeHead_; s; s = s->next) playerSlots_.push_back(s);
    serial_ = 0;
    started_ = true;
    return kAudioOk;
}

void AudioManager::terminate() {
    // Decoding threads write into the slots; they must be done first.
    decoding_.waitIdle();
    // Players go before the engine that made them, and their readers before the audio slots,
    // because removeFile lowers a count inside the slot's reader.
    for (PlayerSlot* slot : playerSlots_) {
        if (slot->player) {
            slot->player->release();
            delete slot->player;
        }
        slot->reader.removeFile();
        delete slot;
    }
    playerSlots_.clear();
    freeHead_ = activeHead_ = activeTail_ = nullptr;
    engine_.terminate();
    for (AudioFileReader*& reader : audioSlots_) {
        delete reader;
        reader = nullptr;
    }
    audioSlots_.clear();
    started_ = false;
}

void AudioManager::addAudio(int count) {
    // Growing the vector may move its elements, but these are pointers: decoding threads and
    // player readers keep pointing at the same readers.
    if (count > 0) audioSlots_.resize(audioSlots_.size() + static_cast<std::size_t>(count), nullptr);
}

AudioFileReader* AudioManager::slotReader(int audioId) const {
    if (audioId < 0 || audioId >= static_cast<int>(audioSlots_.size())) return nullptr;
    return audioSlots_[static_cast<std::size_t>(audioId)];
}

int AudioManager::setAudio(const char* path, const _AudioFileCallbacks_* callbacks, int loopStart,
                           int loopEnd, int loadType, int audioId, AudioFinishedFunc finished) {
    if (audioId < 0 || audioId >= static_cast<int>(audioSlots_.size())) return kAudioOutOfRange;
    AudioFileReader*& reader = audioSlots_[static_cast<std::size_t>(audioId)];
    // A slot that is loading or loaded has to go through removeAudio before it can take another
    // file.
    if (reader && reader->loadingState() != kLoadingNone) return kAudioSlotBusy;
    bool made = false;
    if (!reader) {
        reader = new AudioFileReader;
        made = true;
    }
    reader->setCallbacks(callbacks);
    int result = reader->setFile(path, audioId, loopStart, loopEnd, loadType, finished, &decoding_);
    // A failed setFile has started no thread, so the reader made for this call can be deleted at
    // once.
    if (result != kAudioOk && made) {
        delete reader;
        reader = nullptr;
    }
    return result;
}

int AudioManager::removeAudio(int audioId) {
    AudioFileReader* reader = slotReader(audioId);
    // removeFile refuses while the sound is decoding, in use by a player, or held by references,
    // and each refusal for a reference uses one up. With two added references, the first two calls
    // return kAudioNotRemoved and the third frees an unused sound.
    if (!reader || !reader->removeFile()) return kAudioNotRemoved;
    delete reader;
    audioSlots_[static_cast<std::size_t>(audioId)] = nullptr;
    return kAudioOk;
}

bool AudioManager::findAudioTag(int audioId) const {
    AudioFileReader* reader = slotReader(audioId);
    // Finished means the decoding thread is done, even if the decode failed; the finish callback
    // carries the result.
    return reader && reader->loadingState() == kLoadingFinished;
}

int AudioManager::getAudioLoadingStatus(int audioId) const {
    AudioFileReader* reader = slotReader(audioId);
    return reader ? reader->loadingState() : kLoadingNone;
}

int AudioManager::addReferenceAudio(int audioId) {
    AudioFileReader* reader = slotReader(audioId);
    return reader ? reader->addReference() : 0;
}

std::int64_t AudioManager::getDataSize(int audioId) const {
    AudioFileReader* reader = slotReader(audioId);
    // The decoding thread writes the size, so it is read only after the finished state has been
    // seen. Streams hold no PCM and give 0.
    if (!reader || reader->loadingState() != kLoadingFinished) return 0;
    return reader->pcmSize();
}

void AudioManager::unlinkActive(PlayerSlot* slot) {
    if (slot->prev)
        slot->prev->next = slot->next;
    else
        activeHead_ = slot->next;
    if (slot->next)
        slot->next->prev = slot->prev;
    else
        activeTail_ = slot->prev;
    slot->next = slot->prev = nullptr;
}

void AudioManager::pushFree(PlayerSlot* slot) {
    slot->prev = nullptr;
    slot->next = freeHead_;
    freeHead_ = slot;
}

AudioPlayerId AudioManager::prepare(int audioId, const _AudioParams_& params, long long startFrame) {
    AudioFileReader* source = slotReader(audioId);
    if (!source) return 0;
    // Slots of finished players are reclaimed first; only if there are none is the oldest player
    // cut off to make room.
    if (!freeHead_) orderPlayer();
    if (!freeHead_) stopOldPlayer();
    if (!freeHead_) return 0;
    PlayerSlot* slot = freeHead_;
    freeHead_ = slot->next;
    slot->next = nullptr;
    AudioPlayer* player = nullptr;
    // copyFile refuses a sound that has not finished decoding. If the engine then fails, the share
    // is given back, or the sound could not be removed later.
    if (slot->reader.copyFile(source) == kAudioOk) {
        player = engine_.prepare(&slot->reader, startFrame);
        if (!player) slot->reader.removeFile();
    }
    if (!player) {
        pushFree(slot);
        return 0;
    }
    slot->player = player;
    // The player takes volume in steps from 0 to 127, rounded down: 0.5 gives 63.
    player->setVolume(static_cast<int>(params.volume * 127.0f));
    player->setPan(params.pan);
    player->setPitch(params.pitch);
    slot->volume = params.volume;
    slot->pan = params.pan;
    slot->pitch = params.pitch;
    // The serial wraps after 65535 and skips 0, so even slot 0 cannot produce id 0, which means no
    // player.
    if (++serial_ == 0) serial_ = 1;
    // Slot index in the upper part, serial in the lower 16 bits: index 2 with serial 5 gives
    // 131077, and dividing by 65536 gives 2 again. A reused slot gets a new serial, so an old id
    // no longer matches.
    slot->id = static_cast<AudioPlayerId>(slot->index) * 65536u + serial_;
    // Appended at the tail, which keeps the oldest player at the head, where stopOldPlayer looks.
    slot->prev = activeTail_;
    if (activeTail_)
        activeTail_->next = slot;
    else
        activeHead_ = slot;
    activeTail_ = slot;
    return slot->id;
}

AudioManager::PlayerSlot* AudioManager::matchingSlot(AudioPlayerId id, int* code) const {
    AudioPlayerId index = id / 65536u;
    if (index >= playerSlots_.size()) {
        *code = kAudioOutOfRange;
        return nullptr;
    }
    // playerSlots_ was filled from the free list in index order.
    PlayerSlot* slot = playerSlots_[static_cast<std::size_t>(index)];
    // A slot without a player has id 0, so without the first test id 0 would match slot 0 while
    // that is idle.
    if (id == 0 || slot->id != id) {
        *code = kAudioWrongState;
        return nullptr;
    }
    if (!slot->player) {
        *code = kAudioNoPlayer;
        return nullptr;
    }
    *code = kAudioOk;
    return slot;
}

int AudioManager::playStart(AudioPlayerId id) {
    int code;
    PlayerSlot* slot = matchingSlot(id, &code);
    return slot ? slot->player->play() : code;
}

int AudioManager::stop(AudioPlayerId id) {
    int code;
    PlayerSlot* slot = matchingSlot(id, &code);
    if (!slot) return code;
    int result = slot->player->stop();
    // Gives up the share in the sound at once, so removeAudio need not wait for the next
    // orderPlayer. The player itself stays on the active list until then.
    slot->reader.removeFile();
    return result;
}

int AudioManager::onPause(AudioPlayerId id) {
    int code;
    PlayerSlot* slot = matchingSlot(id, &code);
    return slot ? slot->player->onPause() : code;
}

int AudioManager::offPause(AudioPlayerId id) {
    int code;
    PlayerSlot* slot = matchingSlot(id, &code);
    return slot ? slot->player->offPause() : code;
}

int AudioManager::setVolume(AudioPlayerId id, float volume) {
    int code;
    PlayerSlot* slot = matchingSlot(id, &code);
    if (!slot) return code;
    // Written as a negated range test so that NaN is refused too.
    if (!(volume >= 0.0f && volume <= 1.0f)) return kAudioOutOfRange;
    slot->volume = volume;
    return slot->player->setVolume(static_cast<int>(volume * 127.0f));
}

int AudioManager::setPan(AudioPlayerId id, float pan) {
    int code;
    PlayerSlot* slot = matchingSlot(id, &code);
    if (!slot) return code;
    if (!(pan >= -1.0f && pan <= 1.0f)) return kAudioOutOfRange;
    slot->pan = pan;
    return slot->player->setPan(pan);
}

int AudioManager::setPitch(AudioPlayerId id, int cents) {
    int code;
    PlayerSlot* slot = matchingSlot(id, &code);
    if (!slot) return code;
    if (cents < -1200 || cents > 1200) return kAudioOutOfRange;
    slot->pitch = cents;
    return slot->player->setPitch(cents);
}

float AudioManager::getVolume(AudioPlayerId id) const {
    // An index beyond the player slots reads as 7, outside the 0 to 1 range; a stale id reads as
    // the default volume.
    if (id / 65536u >= playerSlots_.size()) return 7.0f;
    int code;
    PlayerSlot* slot = matchingSlot(id, &code);
    return slot ? slot->volume : 1.0f;
}

float AudioManager::getPan(AudioPlayerId id) const {
    if (id / 65536u >= playerSlots_.size()) return 7.0f;
    int code;
    PlayerSlot* slot = matchingSlot(id, &code);
    return slot ? slot->pan : 0.0f;
}

int AudioManager::getPitch(AudioPlayerId id) const {
    if (id / 65536u >= playerSlots_.size()) return 7;
    int code;
    PlayerSlot* slot = matchingSlot(id, &code);
    return slot ? slot->pitch : 0;
}

int AudioManager::getStatus(AudioPlayerId id) {
    if (id == 0) return 0;
    if (id / 65536u >= playerSlots_.size()) return kAudioOutOfRange;
    int code;
    PlayerSlot* slot = matchingSlot(id, &code);
    // A stale id gives 0, the same as no player, so callers may keep polling after the slot was
    // released.
    return slot ? slot->player->getStatus() : 0;
}

long long AudioManager::getCurrentPosition(AudioPlayerId id) {
    int code;
    PlayerSlot* slot = matchingSlot(id, &code);
    return slot ? slot->player->getCurrentPosition() : 0;
}

// The slot must have a player. release comes first because it joins the stream thread, which still
// reads through the slot's reader; clearing the id then makes ids held by callers stale.
void AudioManager::releaseSlot(PlayerSlot* slot) {
    slot->player->release();
    delete slot->player;
    slot->player = nullptr;
    slot->reader.removeFile();
    slot->id = 0;
    unlinkActive(slot);
    pushFree(slot);
}

void AudioManager::orderPlayer() {
    PlayerSlot* slot = activeHead_;
    while (slot && slot->player) {
        // Read before the release, because pushFree points next into the free list.
        PlayerSlot* next = slot->next;
        int status = slot->player->getStatus();
        if (status == kPlayerStopped || status == kPlayerFailed) releaseSlot(slot);
        slot = next;
    }
}

bool AudioManager::needsTick() {
    for (PlayerSlot* slot = activeHead_; slot && slot->player; slot = slot->next) {
        if (slot->player->getStatus() != kPlayerPaused) return true;
    }
    return false;
}

bool AudioManager::isDecoding() { return decoding_.running() > 0; }

void AudioManager::stopOldPlayer() {
    // The active list is in order of creation, so its head is the oldest player, whether it is
    // playing or paused.
    PlayerSlot* slot = activeHead_;
    if (!slot || !slot->player) return;
    slot->player->stop();
    releaseSlot(slot);
}

}  // namespace dnsound_sdlib
