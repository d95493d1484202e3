#pragma once
// How our OpenSL ES objects sit behind their interface handles: each handle
// points at a small record holding the function table and its owner.

#include <memory>

#include "SLES/OpenSLES.h"
#include "SLES/OpenSLES_Android.h"
#include "platform/opensles/mix_voice.h"
#include "platform/opensles/output_mix.h"

namespace audio_out {

template <class Vtbl, class Owner>
struct Itf {
    const Vtbl* vtbl;  // first: the handle is the address of this field
    Owner* owner;
};

template <class Owner, class Vtbl>
Owner* ownerOf(const Vtbl* const* handle) {
    return handle ? reinterpret_cast<const Itf<Vtbl, Owner>*>(handle)->owner : nullptr;
}

struct OutputMixObject {
    Itf<SLObjectItf_, OutputMixObject> object;
    std::shared_ptr<OutputMix> mix;
    bool realized = false;
};

// The output mix behind a handle, or null when the handle is not one.
OutputMixObject* outputMixFromHandle(SLObjectItf handle);

// Creates an audio player object (sl_audio_player.cpp).
SLresult createAudioPlayer(SLObjectItf* pPlayer, SLDataSource* source, SLDataSink* sink,
                           SLuint32 numInterfaces, const SLInterfaceID* ids, const SLboolean* required);

}  // namespace audio_out
