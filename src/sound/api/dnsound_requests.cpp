// Requests that change what is heard (queued) and the queries that run at once.

#include "sound/api/dnsound_system.h"

namespace dnsound {

using dnsound_private::SoundManager;

namespace {

// Turns calls that change what is heard into command records for the sound thread, and answers
// queries at once from the manager. A change passes through queueCommand, so its return value
// tells whether the command was queued, not whether it has taken effect. A getter called straight
// after a setter can therefore still see the old value. Name forms of requests look the name up to
// an index and hand over to the index form. Commands for one sound carry a handle and target 0,
// while group commands carry an index in target and handle 0.
int queueParams(int type, int target, bool flag, int handle, const _SoundParams_* params) {
    return queueCommand(type, target, flag, handle, params);
}

// Starts from the defaults so that the fields not meant to change hold known values.
// setLabelVolume(3, 0.5f, 200), for example, queues target 3 and handle 0 with volume 0.5 and
// volumeFadeTime 200, while tableVolume stays -1 and pan stays -2.
int queueVolume(int type, int target, int handle, float volume, int time) {
    _SoundParams_ p;
    initSoundParamsDefaults(&p);
    p.volume = volume;
    p.volumeFadeTime = time;
    return queueCommand(type, target, false, handle, &p);
}

// Leaves volume at its default 1.0 and volumeFadeTime at -1; the table volume takes no fade time.
int queueTableVolume(int type, int target, float volume) {
    _SoundParams_ p;
    initSoundParamsDefaults(&p);
    p.tableVolume = volume;
    return queueCommand(type, target, false, 0, &p);
}

// Error codes come back as floats here: 1005.0 when the engine is not running and 1004.0 for an
// unknown name. Callers must rule these out before using the result as a volume.
template <class F>
float floatByName(int index, F indexForm) {
    if (!engineRunning()) return static_cast<float>(kSoundNotRunning);
    return index < 0 ? static_cast<float>(kSoundUnknown) : indexForm(index);
}

// Runs `query` on the instance a handle names, under the manager lock.
template <class T, class F>
T onInstance(int handle, T fallback, F query) {
    if (handle == 0) return fallback;
    return onRunningManager(fallback, [&](SoundManager& m) {
        // The handle is resolved and the instance queried under one hold of the lock, so the sound
        // thread's update cannot run in between. Id 0 means no instance, as when the play is still
        // queued.
        SoundInstanceId id = instanceOfHandle(handle);
        return id == 0 ? fallback : query(m, id);
    });
}

}  // namespace

int DNSound::stop(int handle, const _SoundParams_* p) { return queueParams(kCmdStop, 0, false, handle, p); }
// One command type serves both directions: flag tells whether to pause or to let the sound go on.
int DNSound::pause(int handle, bool pause, const _SoundParams_* p) {
    return queueParams(kCmdPause, 0, pause, handle, p);
}
int DNSound::stopLabel(int label, const _SoundParams_* p) {
    return queueParams(kCmdStopLabel, label, false, 0, p);
}
int DNSound::stopLabel(const char* name, const _SoundParams_* p) {
    // The name is looked up before byName checks the engine, yet an engine that is not running
    // still gives 1005 whatever the lookup found. An unknown name gives 1004 and queues nothing.
    return byName(getLabelID(name), [&](int i) { return stopLabel(i, p); });
}
int DNSound::pauseLabel(int label, bool pause, const _SoundParams_* p) {
    return queueParams(kCmdPauseLabel, label, pause, 0, p);
}
int DNSound::pauseLabel(const char* name, bool pause, const _SoundParams_* p) {
    return byName(getLabelID(name), [&](int i) { return pauseLabel(i, pause, p); });
}
int DNSound::stopCategory(int category, const _SoundParams_* p) {
    return queueParams(kCmdStopCategory, category, false, 0, p);
}
int DNSound::stopCategory(const char* name, const _SoundParams_* p) {
    return byName(getCategoryID(name), [&](int i) { return stopCategory(i, p); });
}
int DNSound::pauseCategory(int category, bool pause, const _SoundParams_* p) {
    return queueParams(kCmdPauseCategory, category, pause, 0, p);
}
int DNSound::pauseCategory(const char* name, bool pause, const _SoundParams_* p) {
    return byName(getCategoryID(name), [&](int i) { return pauseCategory(i, pause, p); });
}
int DNSound::stopMaster(int master, const _SoundParams_* p) {
    return queueParams(kCmdStopMaster, master, false, 0, p);
}
int DNSound::stopMaster(const char* name, const _SoundParams_* p) {
    return byName(getMasterID(name), [&](int i) { return stopMaster(i, p); });
}
int DNSound::pauseMaster(int master, bool pause, const _SoundParams_* p) {
    return queueParams(kCmdPauseMaster, master, pause, 0, p);
}
int DNSound::pauseMaster(const char* name, bool pause, const _SoundParams_* p) {
    return byName(getMasterID(name), [&](int i) { return pauseMaster(i, pause, p); });
}
int DNSound::stopAll(const _SoundParams_* p) { return queueParams(kCmdStopAll, 0, false, 0, p); }
int DNSound::pauseAll(bool pause, const _SoundParams_* p) {
    return queueParams(kCmdPauseAll, 0, pause, 0, p);
}
// The time travels in volumeFadeTime, and volume stays at its default 1.0.
int DNSound::duckingEnd(int label, int time) {
    _SoundParams_ p;
    initSoundParamsDefaults(&p);
    p.volumeFadeTime = time;
    return queueCommand(kCmdDuckingEnd, label, false, 0, &p);
}
int DNSound::duckingEnd(const char* name, int time) {
    return byName(getLabelID(name), [&](int i) { return duckingEnd(i, time); });
}
int DNSound::resetPlayStartPosition(int label) {
    return queueCommand(kCmdResetPosition, label, false, 0, nullptr);
}
int DNSound::resetPlayStartPosition(const char* name) {
    return byName(getLabelID(name), [&](int i) { return resetPlayStartPosition(i); });
}
// Needs its own command type, because target 0 in the single form means the label with index 0.
int DNSound::resetAllPlayStartPosition() { return queueCommand(kCmdResetPositionAll, 0, false, 0, nullptr); }

bool DNSound::isPlaying(int handle) {
    if (handle <= 0) return false;
    return onRunningManager(false, [&](SoundManager& m) {
        const InterimEntry* e = entryOfHandle(handle);
        // entryOfHandle goes by the slot alone, and the slot may have been taken by a later play.
        // Comparing the full handle keeps an old handle from reporting the newer sound.
        if (!e || e->handle != handle) return false;
        // A queued play counts as playing although it has no instance yet, so the manager is asked
        // only once the play has run.
        return e->pending || m.isPlaying(e->instanceId);
    });
}

int DNSound::getInstanceStatus(int handle) {
    if (handle <= 0) return dnsound_private::kInstanceNone;
    return onRunningManager<int>(dnsound_private::kInstanceNone, [&](SoundManager& m) -> int {
        const InterimEntry* e = entryOfHandle(handle);
        if (!e) return dnsound_private::kInstanceNone;
        // The slot is valid but holds another handle, which reads as stopped rather than none.
        // isPlaying returns false in both cases.
        if (e->handle != handle) return dnsound_private::kInstanceStopped;
        // Tested before the manager is asked, because instanceId is still 0 until the play has
        // run.
        if (e->pending) return dnsound_private::kInstancePlaying;
        if (e->failed) return dnsound_private::kInstanceStopped;
        return m.getInstanceStatus(e->instanceId);
    });
}

bool DNSound::isPlayingLabel(int label) {
    return onRunningManager(false, [&](SoundManager& m) { return m.isPlayingLabel(label); });
}
bool DNSound::isPlayingLabel(const char* name) {
    int label = getLabelID(name);
    return label >= 0 && isPlayingLabel(label);
}

int DNSound::setInstanceVolume(int handle, float volume, int time) {
    return queueVolume(kCmdInstanceVolume, 0, handle, volume, time);
}
int DNSound::setLabelVolume(int label, float volume, int time) {
    return queueVolume(kCmdLabelVolume, label, 0, volume, time);
}
int DNSound::setLabelVolume(const char* name, float volume, int time) {
    return byName(getLabelID(name), [&](int i) { return setLabelVolume(i, volume, time); });
}
int DNSound::setCategoryVolume(int category, float volume, int time) {
    return queueVolume(kCmdCategoryVolume, category, 0, volume, time);
}
int DNSound::setCategoryVolume(const char* name, float volume, int time) {
    return byName(getCategoryID(name), [&](int i) { return setCategoryVolume(i, volume, time); });
}
int DNSound::setMasterVolume(int master, float volume, int time) {
    return queueVolume(kCmdMasterVolume, master, 0, volume, time);
}
int DNSound::setMasterVolume(const char* name, float volume, int time) {
    return byName(getMasterID(name), [&](int i) { return setMasterVolume(i, volume, time); });
}
// volume and volumeFadeTime keep their defaults, 1.0 and -1; the command type tells the sound
// thread that this record is about pan.
int DNSound::setInstancePan(int handle, float pan, int time) {
    _SoundParams_ p;
    initSoundParamsDefaults(&p);
    p.pan = pan;
    p.panFadeTime = time;
    return queueCommand(kCmdInstancePan, 0, false, handle, &p);
}
int DNSound::setInstancePitch(int handle, int cents, int time) {
    _SoundParams_ p;
    initSoundParamsDefaults(&p);
    p.pitch = cents;
    p.pitchFadeTime = time;
    return queueCommand(kCmdInstancePitch, 0, false, handle, &p);
}
// Muting and unmuting share one command, with the wanted state in flag and no parameters.
int DNSound::setMute(bool mute) { return queueCommand(kCmdMute, 0, mute, 0, nullptr); }
int DNSound::setLabelTableVolume(int label, float volume) {
    return queueTableVolume(kCmdLabelTableVolume, label, volume);
}
int DNSound::setLabelTableVolume(const char* name, float volume) {
    return byName(getLabelID(name), [&](int i) { return setLabelTableVolume(i, volume); });
}
int DNSound::setCategoryTableVolume(int category, float volume) {
    return queueTableVolume(kCmdCategoryTableVolume, category, volume);
}
int DNSound::setCategoryTableVolume(const char* name, float volume) {
    return byName(getCategoryID(name), [&](int i) { return setCategoryTableVolume(i, volume); });
}
int DNSound::setMasterTableVolume(int master, float volume) {
    return queueTableVolume(kCmdMasterTableVolume, master, volume);
}
int DNSound::setMasterTableVolume(const char* name, float volume) {
    return byName(getMasterID(name), [&](int i) { return setMasterTableVolume(i, volume); });
}

float DNSound::getLabelVolume(int) { return 1.0f; }
float DNSound::getLabelVolume(const char* name) {
    return floatByName(getLabelID(name), [](int) { return 1.0f; });
}
// 0.0 is the answer without a running engine, while the name form gives 1005.0 in that case.
float DNSound::getLabelTableVolume(int label) {
    return onRunningManager(0.0f, [&](SoundManager& m) { return m.getLabelTableVolume(label); });
}
float DNSound::getLabelTableVolume(const char* name) {
    // The engine can stop between the check in floatByName and this call; the index form then
    // answers 0.0 instead of a code.
    return floatByName(getLabelID(name), [](int i) { return getLabelTableVolume(i); });
}
float DNSound::getCategoryVolume(int category) {
    return onRunningManager(0.0f, [&](SoundManager& m) { return m.getCategoryVolume(category); });
}
float DNSound::getCategoryVolume(const char* name) {
    return floatByName(getCategoryID(name), [](int i) { return getCategoryVolume(i); });
}
float DNSound::getCategoryTableVolume(int category) {
    return onRunningManager(0.0f, [&](SoundManager& m) { return m.getCategoryTableVolume(category); });
}
float DNSound::getCategoryTableVolume(const char* name) {
    return floatByName(getCategoryID(name), [](int i) { return getCategoryTableVolume(i); });
}
float DNSound::getMasterVolume(int master) {
    return onRunningManager(0.0f, [&](SoundManager& m) { return m.getMasterVolume(master); });
}
float DNSound::getMasterVolume(const char* name) {
    return floatByName(getMasterID(name), [](int i) { return getMasterVolume(i); });
}
float DNSound::getMasterTableVolume(int master) {
    return onRunningManager(0.0f, [&](SoundManager& m) { return m.getMasterTableVolume(master); });
}
float DNSound::getMasterTableVolume(const char* name) {
    return floatByName(getMasterID(name), [](int i) { return getMasterTableVolume(i); });
}
// 0.0 stands both for a silent instance and for a handle without one, so the value alone does not
// show whether the sound exists.
float DNSound::getInstanceVolume(int handle) {
    return onInstance(handle, 0.0f,
                      [](SoundManager& m, SoundInstanceId id) { return m.getInstanceVolume(id); });
}
float DNSound::getInstanceTableVolume(int handle) {
    return onInstance(handle, 0.0f,
                      [](SoundManager& m, SoundInstanceId id) { return m.getInstanceTableVolume(id); });
}
float DNSound::getInstanceDefaultVolume(int handle) {
    return onInstance(handle, 0.0f,
                      [](SoundManager& m, SoundInstanceId id) { return m.getInstanceDefaultVolume(id); });
}
float DNSound::getInstancePan(int handle) {
    return onInstance(handle, 0.0f, [](SoundManager& m, SoundInstanceId id) { return m.getInstancePan(id); });
}
int DNSound::getInstancePitch(int handle) {
    return onInstance(handle, 0, [](SoundManager& m, SoundInstanceId id) { return m.getInstancePitch(id); });
}
// Reads the manager's state, so a setMute still in the queue does not show yet.
bool DNSound::isMute() {
    return onRunningManager(false, [](SoundManager& m) { return m.isMute(); });
}

}  // namespace dnsound
