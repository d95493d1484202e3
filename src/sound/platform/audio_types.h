#pragma once
// Types shared by the platform audio layer and its callers.
// _AudioFileCallbacks_ and _AudioParams_, with an underscore first and last,
// are the documented names of the sound interface and stay, although the
// language reserves such names.

#include <cstddef>
#include <cstdint>

namespace dnsound_sdlib {

// Result codes of the audio layer.
enum AudioResult {
    kAudioOk = 0,
    kAudioSlotBusy = 1,    // the audio slot is busy or already set
    kAudioNotRemoved = 2,  // the audio slot was not removed
    kAudioSlFailed = 3,    // an OpenSL ES call failed
    kAudioWrongState = 4,  // no manager, player not created, slot busy
    kAudioOpenFailed = 6,  // the file failed to open
    kAudioOutOfRange = 7,  // argument out of range or wrong load type
    kAudioNotVorbis = 13,  // not a valid Ogg Vorbis stream
    kAudioNoPlayer = 99,   // the player slot has no player
};

// File access, replaceable so sounds can come out of the app's package.
typedef void* (*AudioFileOpenFunc)(const char* path, const char* mode);
typedef std::size_t (*AudioFileReadFunc)(void* buffer, std::size_t size, std::size_t count, void* handle);
typedef int (*AudioFileSeekFunc)(void* handle, std::int64_t offset, int whence);
typedef int (*AudioFileCloseFunc)(void* handle);
typedef long (*AudioFileTellFunc)(void* handle);

struct _AudioFileCallbacks_ {
    AudioFileOpenFunc fileOpen;
    AudioFileReadFunc fileRead;
    AudioFileSeekFunc fileSeek;
    AudioFileCloseFunc fileClose;
    AudioFileTellFunc fileTell;
};

struct _AudioParams_ {
    float volume;  // 0..1
    float pan;     // -1..1
    int pitch;     // cents, -1200..1200
};

// Called on the decoding thread when a slot has been decoded (or has failed).
typedef void (*AudioFinishedFunc)(int audioIndex, int result);

// Player ids: slot index × 65536 + serial; 0 = none.
typedef std::uint64_t AudioPlayerId;

}  // namespace dnsound_sdlib
