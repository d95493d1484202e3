// Starting, stopping and pausing instances, and their status.

#include <algorithm>

#include "sound/manager/sound_manager.h"
#include "sound/platform/audio_bridge.h"
#include "sound/platform/audio_player.h"

namespace dnsound_private {

namespace {

// Written as two positive comparisons so that NaN fails and is handled like a value out of range,
// which sends the callers to their fallback.
bool inPanRange(float pan) { return pan >= -1.0f && pan <= 1.0f; }
// 1200 cents are one octave, so a pitch may move at most an octave up or down.
bool inPitchRange(int cents) { return cents >= -1200 && cents <= 1200; }

bool inUnitRange(float volume) { return volume >= 0.0f && volume <= 1.0f; }

_FadeInfo_ idle() { return _FadeInfo_{false, 0.0f, 0.0f, 0.0f, kFadeEndNothing}; }

// The fades that take a voice somewhere over timeMs. Each starts only for a
// time > 0 (and a pan or pitch target in range) and says whether it did.
bool startVolumeFadeOut(SoundPort& voice, int timeMs, int endAction) {
    // Returning false leaves the running volume fade untouched. A caller that goes on to cut or
    // pause at once must therefore clear that fade itself.
    if (timeMs <= 0) return false;
    voice.volumeFade = makeFade(voice.volume, 0.0f, static_cast<float>(timeMs), endAction);
    return true;
}

bool startPanFade(SoundPort& voice, float from, float to, int timeMs, int endAction) {
    // A target out of range means no glide, so a caller can give a fade time without a pan target
    // and the pan stays put.
    if (timeMs <= 0 || !inPanRange(to)) return false;
    voice.panFade = makeFade(from, to, static_cast<float>(timeMs), endAction);
    return true;
}

bool startPitchFade(SoundPort& voice, int from, int to, int timeMs, int endAction) {
    if (timeMs <= 0 || !inPitchRange(to)) return false;
    voice.pitchFade =
        makeFade(static_cast<float>(from), static_cast<float>(to), static_cast<float>(timeMs), endAction);
    return true;
}

// The pan and pitch a pause or unpause glides to: the request's when in
// range, else the label's default, else the centre.
float pauseTargetPan(const _SoundParams_& params, const _SoundLabel_* label) {
    float pan = inPanRange(params.panTarget) ? params.panTarget : (label ? label->defaultPan : 0.0f);
    return inPanRange(pan) ? pan : 0.0f;
}

int pauseTargetPitch(const _SoundParams_& params, const _SoundLabel_* label) {
    int pitch = inPitchRange(params.pitchTarget) ? params.pitchTarget : (label ? label->defaultPitch : 0);
    return inPitchRange(pitch) ? pitch : 0;
}

// A paused player cannot pause again; a playing one unpauses only while its
// voice is fading out (pausing or stopping); any other player takes neither.
bool pauseApplies(int playerStatus, bool pausing, int voiceState) {
    if (playerStatus == dnsound_sdlib::kPlayerPaused) return !pausing;
    if (playerStatus == dnsound_sdlib::kPlayerPlaying) {
        return pausing || voiceState != kVoicePlaying;
    }
    return false;
}

}  // namespace

void SoundManager::setPlayVolume(int label, SoundPort* voice, const _SoundParams_& params,
                                 dnsound_sdlib::_AudioParams_& audio) {
    const _SoundLabel_& l = labels_[static_cast<std::size_t>(label)];
    int fadeIn;
    if (params.useVolume) {
        voice->volume = params.volume;
        fadeIn = params.volumeFadeTime;
    } else {
        voice->volume = 1.0f;
        fadeIn = (l.keepPosition && l.savedPosition != 0) ? l.resumeFadeInTime : l.fadeInTime;
    }
    float level = std::clamp(voice->volume * l.tableVolume * getVolumeFactor(voice->category, voice->master),
                             0.0f, 1.0f);
    // A new play never inherits the fade of the voice's previous instance.
    voice->volumeFade = idle();
    if (fadeIn > 0) {
        voice->volumeFade = makeFade(0.0f, voice->volume, static_cast<float>(fadeIn), kFadeEndNothing);
        level = 0.0f;
    }
    audio.volume = level;
}

void SoundManager::setPlayPan(int label, SoundPort* voice, const _SoundParams_& params,
                              dnsound_sdlib::_AudioParams_& audio) {
    const _SoundLabel_& l = labels_[static_cast<std::size_t>(label)];
    // The request counts only when it is flagged and in range; otherwise the label's default is
    // used, and a default out of range becomes 0.
    float pan = (params.usePan && inPanRange(params.pan)) ? params.pan : l.defaultPan;
    if (!inPanRange(pan)) pan = 0.0f;
    voice->pan = pan;
    audio.pan = pan;
    voice->panFade = idle();
    startPanFade(*voice, pan, params.panTarget, params.panFadeTime, kFadeEndNothing);
}

void SoundManager::setPlayPitch(int label, SoundPort* voice, const _SoundParams_& params,
                                dnsound_sdlib::_AudioParams_& audio) {
    const _SoundLabel_& l = labels_[static_cast<std::size_t>(label)];
    // Same order of fallback as the pan: a flagged request in range, then the label's default,
    // then 0. A request of 2400 cents on a label with default 100 plays at 100.
    int pitch = (params.usePitch && inPitchRange(params.pitch)) ? params.pitch : l.defaultPitch;
    if (!inPitchRange(pitch)) pitch = 0;
    voice->pitch = pitch;
    audio.pitch = pitch;
    voice->pitchFade = idle();
    startPitchFade(*voice, pitch, params.pitchTarget, params.pitchFadeTime, kFadeEndNothing);
}

// Starts a label on the voice portControll picks. The play then takes one of three paths: it waits
// for the voice's present sound to fade out, it ducks a category first, or it starts at once. The
// result 0 means no instance was started, and getInstanceStatus reports that id as none.
SoundInstanceId SoundManager::play(int label, const _SoundParams_& params) {
    if (!running_ || label < 0 || label >= getLabelCount()) return 0;
    bool reserve = false;
    SoundPort* voice = portControll(label, reserve);
    // Has to come before prepare(), which receives savedPosition as the place to start from.
    if (params.clearSavedPosition) labels_[static_cast<std::size_t>(label)].savedPosition = 0;
    // Tested before the null check because playReserve dereferences the voice: portControll must
    // supply one whenever it sets reserve.
    if (reserve) return playReserve(label, voice, params);
    if (!voice) return 0;
    const _SoundLabel_& l = labels_[static_cast<std::size_t>(label)];
    if (l.duckCategory != -1) return playSetDucking(label, voice, params);

    // The voice may have served another instance. A reserved or duckWaiting flag left over would
    // make stop, pause and getInstanceStatus treat the new sound as one still waiting to start.
    voice->pendingLabel = -1;
    voice->reserved = voice->holdPending = voice->startPending = false;
    voice->duckWaiting = voice->releaseDuckOnEnd = false;
    voice->duckWait = 0.0;
    createInstanceId(label, voice);
    // The three setters fill this structure as well as the voice, so they must all run before
    // prepare() reads it.
    dnsound_sdlib::_AudioParams_ audio{};
    setPlayVolume(label, voice, params, audio);
    setPlayPan(label, voice, params, audio);
    setPlayPitch(label, voice, params, audio);
    voice->tableVolume = l.tableVolume;
    voice->playerId = bridge_->prepare(l.audioId, audio, l.savedPosition);
    // The voice has its new id by now, but the caller gets 0. Marking it stopped keeps it from
    // looking like a sounding voice without a player.
    if (voice->playerId == 0) {
        voice->state = kVoiceStopped;
        voice->started = false;
        return 0;
    }
    bridge_->playStart(voice->playerId);
    voice->suspended = false;
    voice->state = kVoicePlaying;
    voice->started = true;
    return voice->instanceId;
}

SoundInstanceId SoundManager::playReserve(int label, SoundPort* voice, const _SoundParams_& params) {
    const int oldLabel = voice->label;
    releaseDuckOfLeavingInstance(voice);  // the id below stops naming the old label
    createInstanceId(label, voice);
    if (!isGivingWay(*voice)) {
        if (oldLabel >= 0) {
            const _SoundLabel_& old = labels_[static_cast<std::size_t>(oldLabel)];
            if (old.keepPosition) {
                labels_[static_cast<std::size_t>(oldLabel)].savedPosition =
                    static_cast<int>(bridge_->getCurrentPosition(voice->playerId));
            }
            voice->volumeFade = makeFade(voice->volume, 0.0f, static_cast<float>(old.fadeOutTime),
                                         kFadeEndStopAndStartPending);
        } else {
            voice->volumeFade = makeFade(voice->volume, 0.0f, 0.0f, kFadeEndStopAndStartPending);
        }
        voice->startPending = false;
    }
    if (voice->pendingLabel != label) voice->holdPending = false;
    voice->pendingLabel = label;
    voice->pendingParams = params;
    voice->reserved = true;
    return voice->instanceId;
}

SoundInstanceId SoundManager::playSetDucking(int label, SoundPort* voice, const _SoundParams_& params) {
    const _SoundLabel_& l = labels_[static_cast<std::size_t>(label)];
    createInstanceId(label, voice);
    voice->reserved = voice->holdPending = voice->startPending = false;
    voice->releaseDuckOnEnd = false;
    voice->playerId = 0;  // no player until the delay has passed
    voice->volumeFade = voice->panFade = voice->pitchFade = idle();
    voice->duckWaiting = true;
    voice->pendingLabel = label;
    voice->duckWait = l.duckStartDelay;
    voice->pendingParams = params;
    voice->state = kVoicePlaying;
    if (l.duckCategory >= 0 && l.duckCategory < getCategoryCount()) {
        duckFades_[static_cast<std::size_t>(l.duckCategory)] =
            makeFade(1.0f, l.duckVolume, static_cast<float>(l.duckFadeTime), kFadeEndNothing);
    }
    // No delay to wait for: the sound starts with its duck, not a tick later.
    if (l.duckStartDelay <= 0) {
        if (!params.manualDuckRelease) voice->releaseDuckOnEnd = true;
        startPendingLabel(voice);
    }
    return voice->instanceId;
}

// The delayed counterpart of the direct start in play(), run with the parameters stored at the
// request. It creates no id, because the caller received one when the play was queued.
void SoundManager::startPendingLabel(SoundPort* voice) {
    // Cleared ahead of the checks, so that the failing exits below also leave a voice that no
    // longer waits.
    voice->startPending = voice->reserved = voice->duckWaiting = false;
    voice->suspended = false;
    const int label = voice->pendingLabel;
    // The label indexes labels_ directly and was stored earlier, so its range is checked again at
    // the time of use.
    if (label < 0 || label >= getLabelCount()) {
        voice->state = kVoiceStopped;
        return;
    }
    const _SoundLabel_& l = labels_[static_cast<std::size_t>(label)];
    dnsound_sdlib::_AudioParams_ audio{};
    setPlayVolume(label, voice, voice->pendingParams, audio);
    setPlayPan(label, voice, voice->pendingParams, audio);
    setPlayPitch(label, voice, voice->pendingParams, audio);
    voice->tableVolume = l.tableVolume;
    voice->label = label;
    // savedPosition is read now and not at the request. A label that replaces itself and keeps its
    // position can thus continue from the point playReserve stored.
    voice->playerId = bridge_->prepare(l.audioId, audio, l.savedPosition);
    if (voice->playerId == 0) {
        voice->started = false;
        voice->state = kVoiceStopped;
        return;
    }
    bridge_->playStart(voice->playerId);
    voice->state = kVoicePlaying;
    voice->started = true;
}

int SoundManager::stop(SoundInstanceId id, const _SoundParams_& params) {
    SoundPort* voice = voiceOfId(id);
    if (!voice) return kManagerOutOfRange;
    if (!running_ && !suspended_) return kManagerWrongState;
    if (voice->duckWaiting) {
        voice->duckWaiting = false;
        voice->state = kVoiceStopped;
        if (!voice->pendingParams.manualDuckRelease) voice->releaseDuckOnEnd = true;
        return kManagerOk;
    }
    const int label = labelOfId(id, voice);
    const _SoundLabel_* l = getLabelInfo(label);
    const int fadeOut = params.useVolume ? params.fadeOutTime : (l ? l->fadeOutTime : 0);
    savePosition(voice);
    float panTarget = params.panTarget;
    if (!inPanRange(panTarget)) panTarget = l ? l->defaultPan : 0.0f;
    bool faded = startVolumeFadeOut(*voice, fadeOut, kFadeEndStop);
    faded |= startPanFade(*voice, voice->pan, panTarget, params.panFadeTime, kFadeEndStop);
    faded |= startPitchFade(*voice, voice->pitch, params.pitchTarget, params.pitchFadeTime, kFadeEndStop);
    if (faded) {
        voice->state = kVoiceStopping;
        return kManagerOk;
    }
    voice->volumeFade.active = false;
    int result = bridge_->stop(voice->playerId);
    voice->state = kVoiceStopped;
    return result;
}

// The results of the single stops are dropped: 0 says that the group exists and the engine runs,
// not that a voice was stopped.
int SoundManager::stopVoicesOf(VoiceGroup group, int index, const _SoundParams_& params) {
    if (int refused = checkGroup(group, index)) return refused;
    forEachVoiceOf(group, index, [&](SoundPort* v) {
        // A label stops its playing instances; the wider stops take every state.
        if (group != VoiceGroup::Label || v->state == kVoicePlaying) stop(v->instanceId, params);
    });
    return kManagerOk;
}

int SoundManager::stopLabel(int label, const _SoundParams_& params) {
    return stopVoicesOf(VoiceGroup::Label, label, params);
}
int SoundManager::stopCategory(int category, const _SoundParams_& params) {
    return stopVoicesOf(VoiceGroup::Category, category, params);
}
int SoundManager::stopMaster(int master, const _SoundParams_& params) {
    return stopVoicesOf(VoiceGroup::Master, master, params);
}
int SoundManager::stopAll(const _SoundParams_& params) { return stopVoicesOf(VoiceGroup::All, 0, params); }

int SoundManager::pause(SoundInstanceId id, bool pausing, const _SoundParams_& params) {
    SoundPort* voice = voiceOfId(id);
    if (!voice) return kManagerOutOfRange;
    if (!running_ && !suspended_) return kManagerWrongState;
    // The voice was found but now carries a newer instance. The old sound is on its way out, so
    // there is nothing to pause, and acting on the voice would hit its successor.
    if (id != voice->instanceId) return kManagerOk;
    // Must come before the player's status is read: a waiting voice has either no player or the
    // player of the sound it replaces.
    if (pauseDelayedStart(voice, pausing)) return kManagerOk;
    const int status = bridge_->getStatus(voice->playerId);
    if (!pauseApplies(status, pausing, voice->state)) return kManagerWrongState;
    const _SoundLabel_* label = getLabelInfo(labelOfId(id, voice));
    return pausing ? pauseVoice(voice, label, params) : unpauseVoice(voice, label, params);
}

bool SoundManager::pauseDelayedStart(SoundPort* voice, bool pausing) {
    if (voice->reserved) {
        // Only the start of the new sound is held. The old one goes on fading out and is not
        // paused.
        if (pausing && isGivingWay(*voice)) {
            voice->holdPending = true;
            voice->state = kVoicePaused;
            return true;
        }
        if (voice->holdPending && !pausing) {
            voice->holdPending = false;
            // If the old sound finished during the hold, its end action has passed, so
            // startPending asks for the start. Otherwise the fade still runs and will start the
            // sound when it ends.
            if (hasGivenWay(*voice)) {
                voice->startPending = true;
            } else {
                voice->state = kVoicePlaying;
            }
            return true;
        }
    }
    if (voice->duckWaiting) {
        // One flag serves both directions here, as no old sound has to be considered: pausing
        // holds the start and unpausing frees it.
        voice->holdPending = pausing;
        voice->state = pausing ? kVoicePaused : kVoicePlaying;
        return true;
    }
    return false;
}

int SoundManager::pauseVoice(SoundPort* voice, const _SoundLabel_* label, const _SoundParams_& params) {
    const int fadeOut = params.useVolume ? params.fadeOutTime : (label ? label->pauseFadeOutTime : 0);
    // The player is playing here (a paused one was refused): remember where to return to.
    voice->savedVolume = voice->volumeFade.active ? voice->volumeFade.target : voice->volume;
    if (fadeOut <= 0) {
        voice->volumeFade.active = false;
        voice->volumeFade.endAction = kFadeEndNothing;
    }
    bool faded = startVolumeFadeOut(*voice, fadeOut, kFadeEndPause);
    faded |=
        startPanFade(*voice, voice->pan, pauseTargetPan(params, label), params.panFadeTime, kFadeEndPause);
    faded |= startPitchFade(*voice, voice->pitch, pauseTargetPitch(params, label), params.pitchFadeTime,
                            kFadeEndPause);
    if (faded) {
        voice->state = kVoicePausing;
        return kManagerOk;
    }
    int result = bridge_->onPause(voice->playerId);
    voice->state = kVoicePaused;
    return result;
}

int SoundManager::unpauseVoice(SoundPort* voice, const _SoundLabel_* label, const _SoundParams_& params) {
    const int fadeIn = params.useVolume ? params.volumeFadeTime : (label ? label->unpauseFadeInTime : 0);
    const float returnVolume =
        (params.useVolume && inUnitRange(params.volume)) ? params.volume : voice->savedVolume;
    if (fadeIn > 0) {
        float from = voice->state == kVoicePausing ? voice->volumeFade.current : 0.0f;
        voice->volumeFade = makeFade(from, returnVolume, static_cast<float>(fadeIn), kFadeEndNothing);
        // Steps are measured from silence, so a fade that resumes midway keeps its pace.
        voice->volumeFade.step = returnVolume / static_cast<float>(fadeIn);
        voice->volume = from;
    } else {
        // Without a fade-in the voice returns at once to the level a fade-in
        // would have reached: the caller's volume when one is given, else the
        // saved one. Taking the saved volume alone here, as a literal reading
        // of unpause has it, would drop a volume the caller asked for only
        // because no fade time came with it.
        voice->volumeFade = idle();
        voice->volume = returnVolume;
    }
    const float pan = inPanRange(params.pan) ? params.pan : voice->pan;
    const int pitch = inPitchRange(params.pitch) ? params.pitch : voice->pitch;
    startPanFade(*voice, pan, pauseTargetPan(params, label), params.panFadeTime, kFadeEndNothing);
    startPitchFade(*voice, pitch, pauseTargetPitch(params, label), params.pitchFadeTime, kFadeEndNothing);
    applyLevel(voice);
    int result = bridge_->offPause(voice->playerId);
    voice->state = kVoicePlaying;
    return result;
}

int SoundManager::pauseVoicesOf(VoiceGroup group, int index, bool pausing, const _SoundParams_& params) {
    if (int refused = checkGroup(group, index)) return refused;
    forEachVoiceOf(group, index, [&](SoundPort* v) { pause(v->instanceId, pausing, params); });
    return kManagerOk;
}

int SoundManager::pauseLabel(int label, bool pausing, const _SoundParams_& params) {
    return pauseVoicesOf(VoiceGroup::Label, label, pausing, params);
}
int SoundManager::pauseCategory(int category, bool pausing, const _SoundParams_& params) {
    return pauseVoicesOf(VoiceGroup::Category, category, pausing, params);
}
int SoundManager::pauseMaster(int master, bool pausing, const _SoundParams_& params) {
    return pauseVoicesOf(VoiceGroup::Master, master, pausing, params);
}
int SoundManager::pauseAll(bool pausing, const _SoundParams_& params) {
    return pauseVoicesOf(VoiceGroup::All, 0, pausing, params);
}

// Answers from the voice's own state while a start is pending, and otherwise from the player's
// status, refined by that state.
int SoundManager::getInstanceStatus(SoundInstanceId id) {
    if (id == 0) return kInstanceNone;
    SoundPort* voice = voiceOfId(id);
    if (!voice) return kInstanceNone;
    // The id is compared before a reserved or ducked wait is looked at, not
    // after: a waiting voice already carries the new instance, so an id of the
    // sound it replaced would otherwise be told the new one's state (playing
    // or paused) instead of "replaced".
    if (id != voice->instanceId) return kInstanceStopped;
    // The player cannot be asked yet: a ducked voice has none, and a reserved one may still hold
    // the old sound's player.
    if (voice->reserved || voice->duckWaiting) {
        if (voice->state == kVoicePlaying) return kInstancePlaying;
        if (voice->state == kVoicePaused) return kInstancePaused;
    }
    switch (bridge_ ? bridge_->getStatus(voice->playerId) : 0) {
    case dnsound_sdlib::kPlayerPlaying:
        // A player that fades out still reports playing, so the voice's state has to tell pausing
        // and stopping apart.
        if (voice->state == kVoicePausing) return kInstancePausing;
        if (voice->state == kVoiceStopping) return kInstanceStopping;
        return kInstancePlaying;
    case dnsound_sdlib::kPlayerCreated: return kInstancePlaying;
    case dnsound_sdlib::kPlayerPaused: return kInstancePaused;
    default: return kInstanceStopped;
    }
}

bool SoundManager::isPlayingLabel(int label) {
    return firstVoiceOf(VoiceGroup::Label, label, [&](const SoundPort* v) {
               return getInstanceStatus(v->instanceId) == kInstancePlaying;
           }) != nullptr;
}

float SoundManager::getInstancePan(SoundInstanceId id) const {
    const SoundPort* voice = voiceOfId(id);
    // 0 is also a valid pan, so the result does not reveal whether the id was found.
    return (running_ && voice) ? voice->pan : 0.0f;
}

int SoundManager::getInstancePitch(SoundInstanceId id) const {
    const SoundPort* voice = voiceOfId(id);
    return (running_ && voice) ? voice->pitch : 0;
}

int SoundManager::resetPosition(int label) {
    if (!running_) return kManagerWrongState;
    if (label < 0 || label >= getLabelCount()) return kManagerOutOfRange;
    // This affects the next start of the label; a voice already playing it is not moved.
    labels_[static_cast<std::size_t>(label)].savedPosition = 0;
    return kManagerOk;
}

int SoundManager::resetPositionAll() {
    if (!running_) return kManagerWrongState;
    // As with a single reset, sounding voices go on from where they are, and labels that never
    // saved a position are unaffected.
    for (auto& l : labels_) l.savedPosition = 0;
    return kManagerOk;
}

}  // namespace dnsound_private
