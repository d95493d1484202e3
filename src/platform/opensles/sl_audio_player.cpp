// The audio player object: a buffer-queue source mixed into the output mix.

#include "platform/opensles/sl_objects.h"

namespace audio_out {

namespace {

// One player as its caller sees it. Each Itf pairs a function table with a pointer back to this
// object, so ownerOf() can find the player from whichever handle a call arrives on.
// createAudioPlayer() allocates it and playerDestroy() frees it.
struct PlayerObject {
    Itf<SLObjectItf_, PlayerObject> object;
    Itf<SLPlayItf_, PlayerObject> play;
    Itf<SLAndroidSimpleBufferQueueItf_, PlayerObject> queue;
    Itf<SLVolumeItf_, PlayerObject> volume;
    Itf<SLPlaybackRateItf_, PlayerObject> rate;
    std::shared_ptr<OutputMix> mix;
    std::shared_ptr<MixVoice> voice;  // after mix: it points at mix's mixer, so goes first
    // Set by playerRealize() and not cleared again; it also tells playerDestroy() whether the
    // mixer was given the voice.
    bool realized = false;
};

// Gives null for a missing owner and for an unrealized player alike, so callers cannot tell the
// two apart: the setters report both as SL_RESULT_PRECONDITIONS_VIOLATED, the getters as
// SL_RESULT_PARAMETER_INVALID.
PlayerObject* realizedPlayer(PlayerObject* p) { return p && p->realized ? p : nullptr; }

// --- object ---

SLresult playerRealize(SLObjectItf self, SLboolean /*async*/) {
    auto* p = ownerOf<PlayerObject>(self);
    if (!p) return SL_RESULT_PARAMETER_INVALID;
    if (p->realized) return SL_RESULT_PRECONDITIONS_VIOLATED;
    // The voice joins the mix here rather than at creation, so an unrealized player takes up none
    // of the mixer's kMaxVoices places. When the mixer is full, realized stays false and the call
    // can be repeated after another player is destroyed.
    if (!p->mix->mixer().add(p->voice)) return SL_RESULT_RESOURCE_ERROR;
    p->realized = true;
    return SL_RESULT_SUCCESS;
}

SLresult playerGetState(SLObjectItf self, SLuint32* state) {
    auto* p = ownerOf<PlayerObject>(self);
    if (!p || !state) return SL_RESULT_PARAMETER_INVALID;
    *state = p->realized ? SL_OBJECT_STATE_REALIZED : SL_OBJECT_STATE_UNREALIZED;
    return SL_RESULT_SUCCESS;
}

SLresult playerGetInterface(SLObjectItf self, const SLInterfaceID iid, void* out) {
    auto* p = ownerOf<PlayerObject>(self);
    if (!p || !out) return SL_RESULT_PARAMETER_INVALID;
    if (!p->realized) return SL_RESULT_PRECONDITIONS_VIOLATED;
    // IDs are matched by pointer identity, not by content. What is handed out is the address of a
    // member inside the player, so the interface is valid only until playerDestroy().
    if (iid == SL_IID_PLAY) {
        *static_cast<SLPlayItf*>(out) = &p->play.vtbl;
    } else if (iid == SL_IID_BUFFERQUEUE || iid == SL_IID_ANDROIDSIMPLEBUFFERQUEUE) {
        *static_cast<SLAndroidSimpleBufferQueueItf*>(out) = &p->queue.vtbl;
    } else if (iid == SL_IID_VOLUME) {
        *static_cast<SLVolumeItf*>(out) = &p->volume.vtbl;
    } else if (iid == SL_IID_PLAYBACKRATE) {
        *static_cast<SLPlaybackRateItf*>(out) = &p->rate.vtbl;
    } else {
        return SL_RESULT_FEATURE_UNSUPPORTED;
    }
    return SL_RESULT_SUCCESS;
}

void playerDestroy(SLObjectItf self) {
    auto* p = ownerOf<PlayerObject>(self);
    if (!p) return;
    // Removal comes first so that blocks started later do not pick the voice up. A block already
    // running mixes from its own copy of the list and may still reach the voice, which is why
    // detach() has to follow.
    if (p->realized) p->mix->mixer().remove(p->voice.get());
    // After this no callback runs, so the caller may free its context.
    p->voice->detach();
    // Drops only this object's reference to the voice; a running block may hold another, so the
    // voice can outlive the player.
    delete p;
}

const SLObjectItf_ kPlayerObjectVtbl{playerRealize, playerGetState, playerGetInterface, playerDestroy};

// --- play ---

SLresult setPlayState(SLPlayItf self, SLuint32 state) {
    auto* p = realizedPlayer(ownerOf<PlayerObject>(self));
    if (!p) return SL_RESULT_PRECONDITIONS_VIOLATED;
    // A range check is enough because stopped, paused and playing are the consecutive values 1, 2
    // and 3.
    if (state < SL_PLAYSTATE_STOPPED || state > SL_PLAYSTATE_PLAYING) {
        return SL_RESULT_PARAMETER_INVALID;
    }
    p->voice->setPlayState(state);
    return SL_RESULT_SUCCESS;
}

SLresult getPlayState(SLPlayItf self, SLuint32* state) {
    auto* p = realizedPlayer(ownerOf<PlayerObject>(self));
    if (!p || !state) return SL_RESULT_PARAMETER_INVALID;
    *state = p->voice->playState();
    return SL_RESULT_SUCCESS;
}

const SLPlayItf_ kPlayVtbl{setPlayState, getPlayState};

// --- buffer queue ---

SLresult enqueue(SLAndroidSimpleBufferQueueItf self, const void* buffer, SLuint32 size) {
    auto* p = realizedPlayer(ownerOf<PlayerObject>(self));
    if (!p) return SL_RESULT_PRECONDITIONS_VIOLATED;
    return p->voice->enqueue(buffer, size);
}

SLresult clearQueue(SLAndroidSimpleBufferQueueItf self) {
    auto* p = realizedPlayer(ownerOf<PlayerObject>(self));
    if (!p) return SL_RESULT_PRECONDITIONS_VIOLATED;
    return p->voice->clear();
}

SLresult queueState(SLAndroidSimpleBufferQueueItf self, SLAndroidSimpleBufferQueueState* state) {
    auto* p = realizedPlayer(ownerOf<PlayerObject>(self));
    if (!p || !state) return SL_RESULT_PARAMETER_INVALID;
    p->voice->queueState(&state->count, &state->index);
    return SL_RESULT_SUCCESS;
}

SLresult registerCallback(SLAndroidSimpleBufferQueueItf self, slAndroidSimpleBufferQueueCallback callback,
                          void* context) {
    auto* p = realizedPlayer(ownerOf<PlayerObject>(self));
    if (!p) return SL_RESULT_PRECONDITIONS_VIOLATED;
    // The queue's own handle goes along as the caller, so the callback can be given the interface
    // it was registered on.
    p->voice->setCallback(callback, context, self);
    return SL_RESULT_SUCCESS;
}

const SLAndroidSimpleBufferQueueItf_ kQueueVtbl{enqueue, clearQueue, queueState, registerCallback};

// --- volume ---

SLresult setVolumeLevel(SLVolumeItf self, SLmillibel level) {
    auto* p = realizedPlayer(ownerOf<PlayerObject>(self));
    if (!p) return SL_RESULT_PRECONDITIONS_VIOLATED;
    // Levels are in millibels, hundredths of a decibel: 0 is unity and -600 is 6 dB quieter.
    if (level > 0) return SL_RESULT_PARAMETER_INVALID;  // no gain above unity
    p->voice->setLevel(level);
    return SL_RESULT_SUCCESS;
}

SLresult getVolumeLevel(SLVolumeItf self, SLmillibel* level) {
    auto* p = realizedPlayer(ownerOf<PlayerObject>(self));
    if (!p || !level) return SL_RESULT_PARAMETER_INVALID;
    *level = p->voice->level();
    return SL_RESULT_SUCCESS;
}

SLresult enableStereoPosition(SLVolumeItf self, SLboolean enable) {
    auto* p = realizedPlayer(ownerOf<PlayerObject>(self));
    if (!p) return SL_RESULT_PRECONDITIONS_VIOLATED;
    p->voice->enableStereoPosition(enable != SL_BOOLEAN_FALSE);
    return SL_RESULT_SUCCESS;
}

SLresult setStereoPosition(SLVolumeItf self, SLpermille position) {
    auto* p = realizedPlayer(ownerOf<PlayerObject>(self));
    if (!p) return SL_RESULT_PRECONDITIONS_VIOLATED;
    // Permille from -1000, fully left, through 0 in the centre to 1000, fully right; both ends are
    // accepted.
    if (position < -1000 || position > 1000) return SL_RESULT_PARAMETER_INVALID;
    p->voice->setStereoPosition(position);
    return SL_RESULT_SUCCESS;
}

SLresult getStereoPosition(SLVolumeItf self, SLpermille* position) {
    auto* p = realizedPlayer(ownerOf<PlayerObject>(self));
    if (!p || !position) return SL_RESULT_PARAMETER_INVALID;
    *position = p->voice->stereoPosition();
    return SL_RESULT_SUCCESS;
}

const SLVolumeItf_ kVolumeVtbl{setVolumeLevel, getVolumeLevel, enableStereoPosition, setStereoPosition,
                               getStereoPosition};

// --- playback rate ---

// The range a device reports for buffer-queue players.
constexpr SLpermille kMinRate = 500;
// Rates are in permille of normal speed, so the limits mean half speed and double speed, both
// included.
constexpr SLpermille kMaxRate = 2000;

SLresult setRate(SLPlaybackRateItf self, SLpermille rate) {
    auto* p = realizedPlayer(ownerOf<PlayerObject>(self));
    if (!p) return SL_RESULT_PRECONDITIONS_VIOLATED;
    if (rate < kMinRate || rate > kMaxRate) return SL_RESULT_PARAMETER_INVALID;
    p->voice->setRate(rate);
    return SL_RESULT_SUCCESS;
}

SLresult getRate(SLPlaybackRateItf self, SLpermille* rate) {
    auto* p = realizedPlayer(ownerOf<PlayerObject>(self));
    if (!p || !rate) return SL_RESULT_PARAMETER_INVALID;
    *rate = p->voice->rate();
    return SL_RESULT_SUCCESS;
}

const SLPlaybackRateItf_ kRateVtbl{setRate, getRate};

// Keep this in step with playerGetInterface(). An ID missing here makes creation refuse a player
// that requires it, and one listed only here would pass creation and then be unsupported when
// asked for.
bool isKnownPlayerInterface(SLInterfaceID id) {
    return id == SL_IID_PLAY || id == SL_IID_BUFFERQUEUE || id == SL_IID_ANDROIDSIMPLEBUFFERQUEUE ||
           id == SL_IID_VOLUME || id == SL_IID_PLAYBACKRATE;
}

}  // namespace

// Checks every argument before allocating, so a failed call leaves *pPlayer untouched and nothing
// to free. The new player is unrealized: until playerRealize() succeeds it is not mixed and hands
// out no interfaces.
SLresult createAudioPlayer(SLObjectItf* pPlayer, SLDataSource* source, SLDataSink* sink,
                           SLuint32 numInterfaces, const SLInterfaceID* ids, const SLboolean* required) {
    if (!pPlayer || !source || !sink || !source->pLocator || !source->pFormat || !sink->pLocator) {
        return SL_RESULT_PARAMETER_INVALID;
    }
    // The casts come before the types are known. Each of these structs starts with its type tag,
    // and the checks below test that tag first, so a mismatch returns before any other field is
    // read.
    auto* locator = static_cast<SLDataLocator_AndroidSimpleBufferQueue*>(source->pLocator);
    auto* format = static_cast<SLDataFormat_PCM*>(source->pFormat);
    auto* sinkLocator = static_cast<SLDataLocator_OutputMix*>(sink->pLocator);
    if (locator->locatorType != SL_DATALOCATOR_ANDROIDSIMPLEBUFFERQUEUE || locator->numBuffers == 0 ||
        locator->numBuffers > MixVoice::kMaxBuffers) {
        return SL_RESULT_PARAMETER_INVALID;
    }
    // samplesPerSec is in millihertz despite its name, as are the SL_SAMPLINGRATE constants it is
    // compared with.
    if (format->formatType != SL_DATAFORMAT_PCM || format->bitsPerSample != SL_PCMSAMPLEFORMAT_FIXED_16 ||
        format->containerSize != SL_PCMSAMPLEFORMAT_FIXED_16 ||
        format->endianness != SL_BYTEORDER_LITTLEENDIAN ||
        (format->numChannels != 1 && format->numChannels != 2) ||
        format->samplesPerSec < SL_SAMPLINGRATE_11_025 || format->samplesPerSec > SL_SAMPLINGRATE_48) {
        return SL_RESULT_CONTENT_UNSUPPORTED;
    }
    if (sinkLocator->locatorType != SL_DATALOCATOR_OUTPUTMIX) return SL_RESULT_PARAMETER_INVALID;
    OutputMixObject* mix = outputMixFromHandle(sinkLocator->outputMix);
    if (!mix || !mix->realized) return SL_RESULT_PRECONDITIONS_VIOLATED;
    for (SLuint32 i = 0; i < numInterfaces; ++i) {
        // Only a required interface can fail the call; unknown optional ones are passed over, and
        // a null `required` makes them all optional. With null `ids` each entry counts as unknown.
        if (!isKnownPlayerInterface(ids ? ids[i] : nullptr) && required && required[i]) {
            return SL_RESULT_FEATURE_UNSUPPORTED;
        }
    }
    auto* p = new PlayerObject;
    // Each interface stores the player's address, so the object must stay where it was allocated.
    p->object = {&kPlayerObjectVtbl, p};
    p->play = {&kPlayVtbl, p};
    p->queue = {&kQueueVtbl, p};
    p->volume = {&kVolumeVtbl, p};
    p->rate = {&kRateVtbl, p};
    // Shares ownership of the mix, so the mixer the voice points to lasts at least as long as this
    // player.
    p->mix = mix->mix;
    // Converts millihertz to hertz, for example 44100000 / 1000 = 44100; a fraction of a hertz is
    // cut off.
    p->voice = std::make_shared<MixVoice>(static_cast<int>(format->numChannels),
                                          static_cast<int>(format->samplesPerSec / 1000), locator->numBuffers,
                                          &p->mix->mixer());
    *pPlayer = &p->object.vtbl;
    return SL_RESULT_SUCCESS;
}

}  // namespace audio_out
