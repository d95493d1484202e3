// The engine object, its engine interface and the output mix object.

#include "platform/opensles/sl_objects.h"

namespace audio_out {

namespace {

// Both handles live inside one allocation, and each record's owner points back at it, so a call
// through either one reaches the same realized flag. Destroying the object therefore ends the
// engine interface handle too.
struct EngineObject {
    Itf<SLObjectItf_, EngineObject> object;
    Itf<SLEngineItf_, EngineObject> engine;
    bool realized = false;
};

// --- engine object ---

SLresult engineRealize(SLObjectItf self, SLboolean /*async*/) {
    auto* e = ownerOf<EngineObject>(self);
    if (!e) return SL_RESULT_PARAMETER_INVALID;
    // Realizing happens once; a second call is refused and leaves the state as it was.
    if (e->realized) return SL_RESULT_PRECONDITIONS_VIOLATED;
    e->realized = true;
    return SL_RESULT_SUCCESS;
}

SLresult engineGetState(SLObjectItf self, SLuint32* state) {
    auto* e = ownerOf<EngineObject>(self);
    if (!e || !state) return SL_RESULT_PARAMETER_INVALID;
    *state = e->realized ? SL_OBJECT_STATE_REALIZED : SL_OBJECT_STATE_UNREALIZED;
    return SL_RESULT_SUCCESS;
}

SLresult engineGetInterface(SLObjectItf self, const SLInterfaceID iid, void* out) {
    auto* e = ownerOf<EngineObject>(self);
    if (!e || !out) return SL_RESULT_PARAMETER_INVALID;
    if (!e->realized) return SL_RESULT_PRECONDITIONS_VIOLATED;
    // Interface ids are pointers and are compared by address, not by content.
    if (iid != SL_IID_ENGINE) return SL_RESULT_FEATURE_UNSUPPORTED;
    *static_cast<SLEngineItf*>(out) = &e->engine.vtbl;
    return SL_RESULT_SUCCESS;
}

// A null handle gives a null owner, and deleting null does nothing.
void engineDestroy(SLObjectItf self) { delete ownerOf<EngineObject>(self); }

const SLObjectItf_ kEngineObjectVtbl{engineRealize, engineGetState, engineGetInterface, engineDestroy};

// --- output mix object ---

SLresult mixRealize(SLObjectItf self, SLboolean /*async*/) {
    auto* m = ownerOf<OutputMixObject>(self);
    if (!m) return SL_RESULT_PARAMETER_INVALID;
    if (m->realized) return SL_RESULT_PRECONDITIONS_VIOLATED;
    // The flag is set only after start() succeeds, so a failed start leaves the object unrealized:
    // Realize can be called again, and mixDestroy will not stop a mix that never started.
    if (!m->mix->start()) return SL_RESULT_RESOURCE_ERROR;
    m->realized = true;
    return SL_RESULT_SUCCESS;
}

SLresult mixGetState(SLObjectItf self, SLuint32* state) {
    auto* m = ownerOf<OutputMixObject>(self);
    if (!m || !state) return SL_RESULT_PARAMETER_INVALID;
    *state = m->realized ? SL_OBJECT_STATE_REALIZED : SL_OBJECT_STATE_UNREALIZED;
    return SL_RESULT_SUCCESS;
}

SLresult mixGetInterface(SLObjectItf self, const SLInterfaceID, void* out) {
    auto* m = ownerOf<OutputMixObject>(self);
    if (!m || !out) return SL_RESULT_PARAMETER_INVALID;
    return SL_RESULT_FEATURE_UNSUPPORTED;  // the engine uses none of its interfaces
}

void mixDestroy(SLObjectItf self) {
    auto* m = ownerOf<OutputMixObject>(self);
    if (!m) return;
    // Stopping comes first because deleting the object only drops its shared reference; another
    // holder would keep the OutputMix alive.
    if (m->realized) m->mix->stop();
    delete m;
}

// The address of this table also identifies an output mix: outputMixFromHandle compares against
// it, so every mix object must carry this very table.
const SLObjectItf_ kOutputMixVtbl{mixRealize, mixGetState, mixGetInterface, mixDestroy};

// --- engine interface ---

SLresult engineCreateAudioPlayer(SLEngineItf self, SLObjectItf* pPlayer, SLDataSource* source,
                                 SLDataSink* sink, SLuint32 numInterfaces, const SLInterfaceID* ids,
                                 const SLboolean* required) {
    auto* e = ownerOf<EngineObject>(self);
    // Only the engine's state is checked here; the six arguments go on unchanged, and the player
    // is not told which engine made it.
    if (!e || !e->realized) return SL_RESULT_PRECONDITIONS_VIOLATED;
    return createAudioPlayer(pPlayer, source, sink, numInterfaces, ids, required);
}

SLresult engineCreateOutputMix(SLEngineItf self, SLObjectItf* pMix, SLuint32 numInterfaces,
                               const SLInterfaceID*, const SLboolean* required) {
    auto* e = ownerOf<EngineObject>(self);
    if (!e || !pMix) return SL_RESULT_PARAMETER_INVALID;
    if (!e->realized) return SL_RESULT_PRECONDITIONS_VIOLATED;
    // No interface is offered, so one required entry is enough to refuse: flags of {false, true}
    // fail at i = 1, before anything is allocated. A null required array makes all requests
    // optional.
    for (SLuint32 i = 0; i < numInterfaces; ++i) {
        if (required && required[i]) return SL_RESULT_FEATURE_UNSUPPORTED;
    }
    auto* m = new OutputMixObject;
    // The record must name its owner before the handle goes out, since every table function finds
    // the object through it. From then on the caller owns the object and frees it through Destroy.
    m->object = {&kOutputMixVtbl, m};
    m->mix = std::make_shared<OutputMix>();
    *pMix = &m->object.vtbl;
    return SL_RESULT_SUCCESS;
}

const SLEngineItf_ kEngineVtbl{engineCreateAudioPlayer, engineCreateOutputMix};

}  // namespace

OutputMixObject* outputMixFromHandle(SLObjectItf handle) {
    // ownerOf casts without checking the type, so the table is compared first. An engine object's
    // handle starts with kEngineObjectVtbl and yields null here.
    if (!handle || *handle != &kOutputMixVtbl) return nullptr;
    return ownerOf<OutputMixObject>(handle);
}

}  // namespace audio_out

extern "C" SLresult slCreateEngine(SLObjectItf* pEngine, SLuint32 numOptions,
                                   const SLEngineOption* /*options*/, SLuint32 numInterfaces,
                                   const SLInterfaceID* ids, const SLboolean* required) {
    using namespace audio_out;
    if (!pEngine) return SL_RESULT_PARAMETER_INVALID;
    (void)numOptions;
    for (SLuint32 i = 0; i < numInterfaces; ++i) {
        // Without an ids array nothing counts as known, so a required entry is refused even if the
        // engine interface was meant.
        bool known = ids && ids[i] == SL_IID_ENGINE;
        if (!known && required && required[i]) return SL_RESULT_FEATURE_UNSUPPORTED;
    }
    // The engine starts unrealized: the caller must realize it before GetInterface hands out the
    // engine interface.
    auto* e = new EngineObject;
    e->object = {&kEngineObjectVtbl, e};
    e->engine = {&kEngineVtbl, e};
    *pEngine = &e->object.vtbl;
    return SL_RESULT_SUCCESS;
}
