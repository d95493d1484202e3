#pragma once
// A voice: one instance slot of the sound manager.

#include <cstdint>

#include "sound/common/dnsound_types.h"
#include "sound/manager/fade_info.h"
#include "sound/platform/audio_types.h"

namespace dnsound_private {

enum VoiceState {
    kVoiceNeverUsed = 0,
    kVoiceStopping = 1,
    kVoicePausing = 2,
    kVoiceStopped = 3,
    kVoicePaused = 4,
    kVoicePlaying = 5,  // also: waiting for a ducking delay or a reserved start
};

struct SoundPort {
    int index;
    dnsound::SoundInstanceId instanceId;  // 0 = none
    int label;
    int category;
    int master;
    int state;
    bool started;
    dnsound_sdlib::AudioPlayerId playerId;
    _FadeInfo_ volumeFade;
    _FadeInfo_ panFade;
    _FadeInfo_ pitchFade;
    bool suspended;
    float tableVolume;
    float volume;
    float savedVolume;
    float pan;
    int pitch;
    bool reserved;
    int pendingLabel;
    dnsound::_SoundParams_ pendingParams;
    bool holdPending;
    bool startPending;
    bool duckWaiting;
    double duckWait;  // ms of ducking delay left
    bool releaseDuckOnEnd;
    bool inUse;  // which list the links belong to
    SoundPort* next;
    SoundPort* prev;
};

// The old sound of a reserved play is fading out to make way for the pending one.
inline bool isGivingWay(const SoundPort& voice) {
    return voice.volumeFade.active && voice.volumeFade.endAction == kFadeEndStopAndStartPending;
}

// The old sound of a reserved play has gone: no volume fade runs towards its end.
inline bool hasGivenWay(const SoundPort& voice) {
    return !voice.volumeFade.active || voice.volumeFade.endAction == kFadeEndNothing;
}

// Instance status as the public interface reports it.
enum InstanceStatus {
    kInstanceNone = 0,
    kInstanceStopped = 1,
    kInstancePaused = 2,
    kInstancePlaying = 3,
    kInstanceStopping = 4,
    kInstancePausing = 5,
};

}  // namespace dnsound_private
