/*
 * Defines the IDs by which OpenSL ES callers name the interface they want. Each exported ID is the
 * address of its own constant record, so IDs can be told apart by comparing pointers.
 */
#include "SLES/OpenSLES.h"
#include "SLES/OpenSLES_Android.h"

namespace {

const SLInterfaceID_ kEngine{"engine"};
const SLInterfaceID_ kPlay{"play"};
const SLInterfaceID_ kBufferQueue{"buffer queue"};
const SLInterfaceID_ kVolume{"volume"};
const SLInterfaceID_ kPlaybackRate{"playback rate"};
const SLInterfaceID_ kAndroidSimpleBufferQueue{"android simple buffer queue"};

}  // namespace

extern "C" {
const SLInterfaceID SL_IID_ENGINE = &kEngine;
const SLInterfaceID SL_IID_PLAY = &kPlay;
const SLInterfaceID SL_IID_BUFFERQUEUE = &kBufferQueue;
const SLInterfaceID SL_IID_VOLUME = &kVolume;
const SLInterfaceID SL_IID_PLAYBACKRATE = &kPlaybackRate;
const SLInterfaceID SL_IID_ANDROIDSIMPLEBUFFERQUEUE = &kAndroidSimpleBufferQueue;
}
