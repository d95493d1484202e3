// The command functions the sound thread runs, one per kind of request.

#include "sound/api/dnsound_system.h"

using dnsound::_SoundCommand_;
using dnsound::Mutex;
using dnsound::SoundSystem;
using dnsound::soundSystem;

namespace {

// The instance a handle command addresses, or 0 when the handle no longer
// names a sounding instance (its voice may already carry a later sound).
dnsound::SoundInstanceId liveInstance(int handle) {
    SoundSystem& s = soundSystem();
    dnsound::SoundInstanceId id = dnsound::instanceOfHandle(handle);
    if (id == 0) return 0;
    int status = s.manager->getInstanceStatus(id);
    return status >= dnsound_private::kInstancePaused ? id : 0;
}

// Appends labels chosen by `pick` to the load queue while there is room.
// Expects loadLock and managerLock held.
template <class Pick>
void queueLabels(Pick pick) {
    SoundSystem& s = soundSystem();
    const int labels = s.manager->getLabelCount();
    for (int label = 0; label < labels; ++label) {
        if (pick(label) && !dnsound::appendLoad(label)) break;
    }
}

}  // namespace

extern "C" {

void PlayCommand(_SoundCommand_* c) {
    SoundSystem& s = soundSystem();
    Mutex manager(&s.managerLock);
    if (!s.manager) return;
    dnsound::SoundInstanceId id = s.manager->play(c->target, c->params);
    if (c->entrySlot >= 0 && c->entrySlot < dnsound::kDictSize) {
        dnsound::_SoundInterimEntry_& e = s.dict[c->entrySlot];
        e.instanceId = id;
        e.pending = false;
        e.failed = id == 0;
    }
}

void StopCommand(_SoundCommand_* c) {
    SoundSystem& s = soundSystem();
    Mutex manager(&s.managerLock);
    if (!s.manager) return;
    switch (c->type) {
    case dnsound::kCmdStop:
        if (dnsound::SoundInstanceId id = liveInstance(c->handle)) s.manager->stop(id, c->params);
        break;
    case dnsound::kCmdStopLabel: s.manager->stopLabel(c->target, c->params); break;
    case dnsound::kCmdStopCategory: s.manager->stopCategory(c->target, c->params); break;
    case dnsound::kCmdStopMaster: s.manager->stopMaster(c->target, c->params); break;
    case dnsound::kCmdStopAll: s.manager->stopAll(c->params); break;
    default: break;
    }
}

void PauseCommand(_SoundCommand_* c) {
    SoundSystem& s = soundSystem();
    Mutex manager(&s.managerLock);
    if (!s.manager) return;
    switch (c->type) {
    case dnsound::kCmdPause:
        if (dnsound::SoundInstanceId id = liveInstance(c->handle)) {
            s.manager->pause(id, c->flag, c->params);
        }
        break;
    case dnsound::kCmdPauseLabel: s.manager->pauseLabel(c->target, c->flag, c->params); break;
    case dnsound::kCmdPauseCategory:
        s.manager->pauseCategory(c->target, c->flag, c->params);
        break;
    case dnsound::kCmdPauseMaster: s.manager->pauseMaster(c->target, c->flag, c->params); break;
    case dnsound::kCmdPauseAll: s.manager->pauseAll(c->flag, c->params); break;
    default: break;
    }
}

void SetVolumeCommand(_SoundCommand_* c) {
    SoundSystem& s = soundSystem();
    Mutex manager(&s.managerLock);
    if (!s.manager) return;
    const float volume = c->params.volume;
    const int time = c->params.volumeFadeTime;
    switch (c->type) {
    case dnsound::kCmdInstanceVolume:
        if (dnsound::SoundInstanceId id = liveInstance(c->handle)) {
            s.manager->setInstanceVolume(id, volume, time);
        }
        break;
    case dnsound::kCmdLabelVolume: s.manager->setLabelVolume(c->target, volume, time); break;
    case dnsound::kCmdCategoryVolume: s.manager->setCategoryVolume(c->target, volume, time); break;
    case dnsound::kCmdMasterVolume: s.manager->setMasterVolume(c->target, volume, time); break;
    case dnsound::kCmdLabelTableVolume:
        s.manager->setLabelTableVolume(c->target, c->params.tableVolume);
        break;
    case dnsound::kCmdCategoryTableVolume:
        s.manager->setCategoryTableVolume(c->target, c->params.tableVolume);
        break;
    case dnsound::kCmdMasterTableVolume:
        s.manager->setMasterTableVolume(c->target, c->params.tableVolume);
        break;
    default: break;
    }
}

void SetPanCommand(_SoundCommand_* c) {
    SoundSystem& s = soundSystem();
    Mutex manager(&s.managerLock);
    if (!s.manager) return;
    if (dnsound::SoundInstanceId id = liveInstance(c->handle)) {
        s.manager->setInstancePan(id, c->params.pan, c->params.panFadeTime);
    }
}

void SetPitchCommand(_SoundCommand_* c) {
    SoundSystem& s = soundSystem();
    Mutex manager(&s.managerLock);
    if (!s.manager) return;
    if (dnsound::SoundInstanceId id = liveInstance(c->handle)) {
        s.manager->setInstancePitch(id, c->params.pitch, c->params.pitchFadeTime);
    }
}

void MuteCommand(_SoundCommand_* c) {
    SoundSystem& s = soundSystem();
    Mutex manager(&s.managerLock);
    if (s.manager) s.manager->setMute(c->flag);
}

void AddTableCommand(_SoundCommand_*) {
    SoundSystem& s = soundSystem();
    Mutex load(&s.loadLock);
    Mutex table(&s.tableLock);
    {
        Mutex manager(&s.managerLock);
        if (s.manager && s.addRecord.set) {
            const int masters = s.manager->getMasterCount();
            const int categories = s.manager->getCategoryCount();
            s.manager->addTable(&s.addRecord.info,
                                s.addRecord.hasCallbacks ? &s.addRecord.callbacks : nullptr);
            const int labels = s.manager->getLabelCount();
            s.labelCount.store(labels);
            dnsound::resizeLoadQueue(labels);
            dnsound::recordTableLabels(s.addRecord.info.tableId);
            dnsound::countLoadTypes();
            dnsound::rebuildLabelNames();
            if (s.manager->getMasterCount() != masters) dnsound::rebuildMasterNames();
            if (s.manager->getCategoryCount() != categories) dnsound::rebuildCategoryNames();
            s.masterCount.store(s.manager->getMasterCount());
            s.categoryCount.store(s.manager->getCategoryCount());
            s.stageCount.store(s.manager->getStageCount());
            dnsound::rebuildStageNames();
        }
    }
    Mutex queue(&s.queueLock);
    s.addRecord.clear();
    s.addStatus = 2;
}

void UpdateTableCommand(_SoundCommand_*) {
    SoundSystem& s = soundSystem();
    Mutex load(&s.loadLock);
    Mutex table(&s.tableLock);
    {
        Mutex manager(&s.managerLock);
        if (s.manager && s.updateRecord.set) {
            s.manager->updateTable(&s.updateRecord.info);
            dnsound::countLoadTypes();
        }
    }
    Mutex queue(&s.queueLock);
    s.updateRecord.clear();
    s.updateStatus = 2;
}

void LoadStageCommand(_SoundCommand_* c) {
    SoundSystem& s = soundSystem();
    Mutex load(&s.loadLock);
    Mutex manager(&s.managerLock);
    if (!s.manager) return;
    if (const dnsound::_SoundStage_* stage = s.manager->getStageInfo(c->target)) {
        for (int i = 0; i < stage->labelCount; ++i) {
            if (!dnsound::appendLoad(stage->labels[i])) break;
        }
    }
    s.pendingStage.store(0);  // after the queue holds them, so the wait count never dips
}

void LoadStreamLabelCommand(_SoundCommand_*) {
    SoundSystem& s = soundSystem();
    Mutex load(&s.loadLock);
    Mutex manager(&s.managerLock);
    if (!s.manager) return;
    queueLabels([&](int label) { return s.manager->getLabelLoadType(label) == 0; });
    s.pendingStream.store(0);
}

void LoadStaticMemoryLabelCommand(_SoundCommand_*) {
    SoundSystem& s = soundSystem();
    Mutex load(&s.loadLock);
    Mutex manager(&s.managerLock);
    if (!s.manager) return;
    queueLabels([&](int label) { return s.manager->getLabelLoadType(label) == 1; });
    s.pendingStatic.store(0);
}

void LoadTableCommand(_SoundCommand_* c) {
    SoundSystem& s = soundSystem();
    Mutex load(&s.loadLock);
    Mutex manager(&s.managerLock);
    if (!s.manager) return;
    queueLabels([&](int label) { return s.manager->getLabelTableId(label) == c->target; });
    s.pendingTable.store(0);
}

void LoadAll(_SoundCommand_*) {
    SoundSystem& s = soundSystem();
    Mutex load(&s.loadLock);
    Mutex manager(&s.managerLock);
    if (!s.manager) return;
    queueLabels([](int) { return true; });
    s.pendingAll.store(0);
}

void DuckingEndCommand(_SoundCommand_* c) {
    SoundSystem& s = soundSystem();
    Mutex manager(&s.managerLock);
    if (s.manager) s.manager->duckingEnd(c->target, c->params.volumeFadeTime);
}

void ResetPositionCommand(_SoundCommand_* c) {
    SoundSystem& s = soundSystem();
    Mutex manager(&s.managerLock);
    if (!s.manager) return;
    if (c->type == dnsound::kCmdResetPosition) {
        s.manager->resetPosition(c->target);
    } else {
        s.manager->resetPositionAll();
    }
}

}  // extern "C"
