#pragma once
// The records of a sound table, as read from a .sdt file and kept by the
// sound manager. Strings are owned by the table they were read into.
// _SoundMaster_, _SoundCategory_, _SoundLabel_ and _SoundStage_, with an
// underscore first and last, are the documented names of the sound
// interface and stay, although the language reserves such names.

namespace dnsound {

struct _SoundMaster_ {
    int index;
    char* name;
    float defaultVolume;
    float tableVolume;
    float volume;  // run-time master volume
};

struct _SoundCategory_ {
    int index;
    char* name;
    float defaultVolume;
    float tableVolume;
    float volume;      // run-time category volume
    float duckVolume;  // run-time ducking level, 1.0 when nothing ducks
    int maxPlaybacks;
    int masterIndex;
    int priority;  // smaller wins when a voice must be taken
};

struct _SoundLabel_ {
    char* name;
    int categoryIndex;
    float defaultVolume;
    float tableVolume;
    int priority;      // smaller wins when the category is full
    char* groupName;   // null: no group
    float defaultPan;  // -1..1
    float tablePan;    // the pan as read
    int defaultPitch;  // cents
    int tablePitch;    // the pitch as read
    int fadeInTime;    // ms, 0 = none
    int fadeOutTime;   // ms
    bool sharedAudio;  // first label of a file other labels use too
    int audioId;       // audio slot: the first label with the same file name
    char* fileName;
    int loadType;          // 0 stream, 1 static memory, 2 cache
    int loopStart;         // frames
    int loopEnd;           // frames; < 0 loop at the end, 0 play once, > 0 loop here
    int maxPlaybacksMode;  // 1 refuse a new play at the limit, else the oldest gives way
    int reserveOnLimit;
    int maxPlaybacks;
    int duckCategory;     // -1 none
    int duckStartDelay;   // ms
    int duckFadeTime;     // ms
    int duckReleaseTime;  // ms
    float duckVolume;
    bool keepPosition;
    int savedPosition;      // frames
    int resumeFadeInTime;   // ms
    int pauseFadeOutTime;   // ms
    int unpauseFadeInTime;  // ms
    int tableId;
};

struct _SoundStage_ {
    char* name;
    int labelCount;
    int* labels;
};

// A table handed to the engine: from a file (path) or from memory (data, size).
struct _stDNSoundTableInfo_ {
    int tableId;
    const char* path;
    const unsigned char* data;
    int size;
    const char* directory;  // put before every sound file name, may be null
};

}  // namespace dnsound
