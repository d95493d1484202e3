#pragma once
// Records the public sound interface takes: play parameters, table info and
// the callbacks of a table.
// _SoundParams_, underscore first and last, is the documented name of the sound
// interface and stays, although the language reserves such names.

#include "sound/platform/audio_types.h"
#include "sound/table/sound_records.h"

namespace dnsound {

// Parameters of a play, stop, pause or volume request; initSoundParams sets the defaults.
struct _SoundParams_ {
    bool useVolume;      // take volume and fade times from here instead of the label
    float tableVolume;   // the value of a table-volume command
    float volume;        // instance volume to start at, or to return to on unpause
    int volumeFadeTime;  // ms: fade-in on play and unpause; fade time of volume commands
    int fadeOutTime;     // ms: fade-out on stop and pause
    bool usePan;
    float pan;  // start pan; outside -1..1 means: not given
    float panTarget;
    int panFadeTime;  // ms, 0 = no glide
    bool usePitch;
    int pitch;  // cents
    int pitchTarget;
    int pitchFadeTime;       // ms, 0 = no glide
    bool manualDuckRelease;  // keep the ducking until duckingEnd
    bool clearSavedPosition;
};

typedef void (*SoundLoadFinishedFunc)(int label, int result);
typedef char* (*SoundConvertPathFunc)(const char* path);
typedef void (*SoundReleasePathFunc)(char* path);

struct _stDNSoundCallbackStruct_ {
    dnsound_sdlib::AudioFileOpenFunc fileOpen;
    dnsound_sdlib::AudioFileReadFunc fileRead;
    dnsound_sdlib::AudioFileSeekFunc fileSeek;
    dnsound_sdlib::AudioFileCloseFunc fileClose;
    dnsound_sdlib::AudioFileTellFunc fileTell;
    SoundLoadFinishedFunc loadFinished;  // a label's audio has finished loading
    SoundConvertPathFunc convertPath;    // new path or null
    SoundReleasePathFunc releasePath;    // frees what convertPath returned
};

// Instance ids of the manager: label << 32 | voice << 16 | serial.
typedef unsigned long long SoundInstanceId;

// The defaults of a request (null stays null).
void initSoundParamsDefaults(_SoundParams_* params);

}  // namespace dnsound
