/*
 * Declares the C interface through which sounds are set up and played, with interfaces built as
 * tables of function pointers. Calls go in a fixed order: slCreateEngine gives an engine object,
 * Realize readies it, and GetInterface fetches the engine interface that creates the output mix
 * and the players. A player is realized in the same way and then hands out its play, volume and
 * rate interfaces. Apart from Destroy, the calls report through SLresult, and their results come
 * back through pointers.
 */
#pragma once
// Our stand-in for the OpenSL ES 1.0.1 subset the sound engine uses: engine and
// output-mix objects, audio players with play state, volume (millibels, stereo
// position) and playback rate. Names and constants as published; the contents
// are ours and cover only what the engine calls.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef uint8_t SLuint8;
typedef int16_t SLint16;
typedef uint16_t SLuint16;
typedef int32_t SLint32;
typedef uint32_t SLuint32;
// Four bytes wide, so an array of C++ bool cannot stand in for an array of these.
typedef SLuint32 SLboolean;
typedef SLuint32 SLresult;
// Hundredths of a decibel. MixVoice turns a level into an amplitude of 10^(level / 2000), so -2000
// gives 0.1.
typedef SLint16 SLmillibel;
// Thousandths: a playback rate of 1000 is normal speed, and stereo positions run from -1000 (left)
// to 1000 (right).
typedef SLint16 SLpermille;
typedef SLuint32 SLmilliHertz;
typedef SLuint32 SLmillisecond;

#define SL_BOOLEAN_FALSE ((SLboolean)0x00000000)
#define SL_BOOLEAN_TRUE ((SLboolean)0x00000001)

#define SL_RESULT_SUCCESS ((SLresult)0x00000000)
#define SL_RESULT_PRECONDITIONS_VIOLATED ((SLresult)0x00000001)
#define SL_RESULT_PARAMETER_INVALID ((SLresult)0x00000002)
#define SL_RESULT_MEMORY_FAILURE ((SLresult)0x00000003)
#define SL_RESULT_RESOURCE_ERROR ((SLresult)0x00000004)
// MixVoice::enqueue returns this when its queue is full; the buffer was not taken and has to be
// offered again after one has been played.
#define SL_RESULT_BUFFER_INSUFFICIENT ((SLresult)0x00000007)
#define SL_RESULT_CONTENT_UNSUPPORTED ((SLresult)0x00000009)
#define SL_RESULT_FEATURE_UNSUPPORTED ((SLresult)0x0000000C)
#define SL_RESULT_INTERNAL_ERROR ((SLresult)0x0000000D)

#define SL_MILLIBEL_MAX ((SLmillibel)0x7FFF)
// Comes to -32768, the lowest 16-bit value. MixVoice treats it as complete silence, not as a very
// quiet level.
#define SL_MILLIBEL_MIN ((SLmillibel)(-SL_MILLIBEL_MAX - 1))

#define SL_OBJECT_STATE_UNREALIZED ((SLuint32)0x00000001)
#define SL_OBJECT_STATE_REALIZED ((SLuint32)0x00000002)

// In MixVoice, stopping rewinds the current buffer while pausing keeps the place in it; both leave
// the queue filled.
#define SL_PLAYSTATE_STOPPED ((SLuint32)0x00000001)
#define SL_PLAYSTATE_PAUSED ((SLuint32)0x00000002)
#define SL_PLAYSTATE_PLAYING ((SLuint32)0x00000003)

#define SL_DATALOCATOR_OUTPUTMIX ((SLuint32)0x00000004)
#define SL_DATAFORMAT_PCM ((SLuint32)0x00000002)

#define SL_PCMSAMPLEFORMAT_FIXED_16 ((SLuint16)0x0010)

// Speaker values are single bits to be combined: left and right together make 0x3.
#define SL_SPEAKER_FRONT_LEFT ((SLuint32)0x00000001)
#define SL_SPEAKER_FRONT_RIGHT ((SLuint32)0x00000002)
#define SL_SPEAKER_FRONT_CENTER ((SLuint32)0x00000004)

#define SL_BYTEORDER_BIGENDIAN ((SLuint32)0x00000001)
#define SL_BYTEORDER_LITTLEENDIAN ((SLuint32)0x00000002)

// Rates are in milliHertz, so 11.025 kHz is written as 11025000.
#define SL_SAMPLINGRATE_11_025 ((SLuint32)11025000)
#define SL_SAMPLINGRATE_12 ((SLuint32)12000000)
#define SL_SAMPLINGRATE_16 ((SLuint32)16000000)
#define SL_SAMPLINGRATE_22_05 ((SLuint32)22050000)
#define SL_SAMPLINGRATE_24 ((SLuint32)24000000)
#define SL_SAMPLINGRATE_32 ((SLuint32)32000000)
#define SL_SAMPLINGRATE_44_1 ((SLuint32)44100000)
#define SL_SAMPLINGRATE_48 ((SLuint32)48000000)

struct SLInterfaceID_ {
    const char* name;
};
typedef const struct SLInterfaceID_* SLInterfaceID;

extern const SLInterfaceID SL_IID_ENGINE;
extern const SLInterfaceID SL_IID_PLAY;
extern const SLInterfaceID SL_IID_BUFFERQUEUE;
extern const SLInterfaceID SL_IID_VOLUME;
extern const SLInterfaceID SL_IID_PLAYBACKRATE;

typedef struct SLEngineOption_ {
    SLuint32 feature;
    SLuint32 data;
} SLEngineOption;

// The pointers are untyped; the structures they lead to begin with a type tag, locatorType or
// formatType, which tells the receiver how to read the rest.
typedef struct SLDataSource_ {
    void* pLocator;
    void* pFormat;
} SLDataSource;

typedef struct SLDataSink_ {
    void* pLocator;
    void* pFormat;
} SLDataSink;

// For 16-bit stereo at 44.1 kHz: 2 channels, samplesPerSec 44100000, 16 for both bitsPerSample and
// containerSize, and channel mask 0x3.
typedef struct SLDataFormat_PCM_ {
    SLuint32 formatType;
    SLuint32 numChannels;
    SLuint32 samplesPerSec;  // milliHertz
    SLuint32 bitsPerSample;
    SLuint32 containerSize;
    SLuint32 channelMask;
    SLuint32 endianness;
} SLDataFormat_PCM;

struct SLObjectItf_;
// A handle points to a pointer to the function table, so a call reads (*object)->Realize(object,
// ...), with the handle passed again as self.
typedef const struct SLObjectItf_* const* SLObjectItf;

typedef struct SLDataLocator_OutputMix_ {
    SLuint32 locatorType;
    SLObjectItf outputMix;
} SLDataLocator_OutputMix;

struct SLObjectItf_ {
    // With async false, the call returns only when the object is ready or has failed.
    SLresult (*Realize)(SLObjectItf self, SLboolean async);
    SLresult (*GetState)(SLObjectItf self, SLuint32* pState);
    // pInterface takes the address of a handle variable whose type must match iid, such as an
    // SLPlayItf for SL_IID_PLAY; the compiler cannot check this.
    SLresult (*GetInterface)(SLObjectItf self, const SLInterfaceID iid, void* pInterface);
    // Interfaces fetched from the object end with it and must not be used afterwards.
    void (*Destroy)(SLObjectItf self);
};

struct SLEngineItf_;
typedef const struct SLEngineItf_* const* SLEngineItf;

struct SLEngineItf_ {
    // pInterfaceIds and pInterfaceRequired are parallel arrays of numInterfaces entries. An
    // interface marked as required makes the creation fail if it cannot be provided.
    SLresult (*CreateAudioPlayer)(SLEngineItf self, SLObjectItf* pPlayer, SLDataSource* pAudioSrc,
                                  SLDataSink* pAudioSnk, SLuint32 numInterfaces,
                                  const SLInterfaceID* pInterfaceIds, const SLboolean* pInterfaceRequired);
    SLresult (*CreateOutputMix)(SLEngineItf self, SLObjectItf* pMix, SLuint32 numInterfaces,
                                const SLInterfaceID* pInterfaceIds, const SLboolean* pInterfaceRequired);
};

struct SLPlayItf_;
typedef const struct SLPlayItf_* const* SLPlayItf;

struct SLPlayItf_ {
    SLresult (*SetPlayState)(SLPlayItf self, SLuint32 state);
    SLresult (*GetPlayState)(SLPlayItf self, SLuint32* pState);
};

struct SLVolumeItf_;
typedef const struct SLVolumeItf_* const* SLVolumeItf;

struct SLVolumeItf_ {
    SLresult (*SetVolumeLevel)(SLVolumeItf self, SLmillibel level);
    SLresult (*GetVolumeLevel)(SLVolumeItf self, SLmillibel* pLevel);
    SLresult (*EnableStereoPosition)(SLVolumeItf self, SLboolean enable);
    // MixVoice stores the position even while stereo positioning is off, and applies it once
    // enabled. At 500 the left side drops to 0.5 and the right stays at 1.
    SLresult (*SetStereoPosition)(SLVolumeItf self, SLpermille stereoPosition);
    SLresult (*GetStereoPosition)(SLVolumeItf self, SLpermille* pStereoPosition);
};

struct SLPlaybackRateItf_;
typedef const struct SLPlaybackRateItf_* const* SLPlaybackRateItf;

struct SLPlaybackRateItf_ {
    // Changes pitch along with speed in MixVoice, which steps through the samples faster: a 22050
    // Hz sound on a 44100 Hz output advances 0.5 frames per output frame at rate 1000, and 1.0 at
    // 2000.
    SLresult (*SetRate)(SLPlaybackRateItf self, SLpermille rate);
    SLresult (*GetRate)(SLPlaybackRateItf self, SLpermille* pRate);
};

SLresult slCreateEngine(SLObjectItf* pEngine, SLuint32 numOptions, const SLEngineOption* pEngineOptions,
                        SLuint32 numInterfaces, const SLInterfaceID* pInterfaceIds,
                        const SLboolean* pInterfaceRequired);

#ifdef __cplusplus
}
#endif
