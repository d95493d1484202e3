// The command functions the sound thread runs, one per kind of request.

#include "sound/api/dnsound_system.h"

using dnsound::Mutex;
using dnsound::SoundCommand;
using dnsound::SoundSystem;
using dnsound::soundSystem;
using dnsound::withManager;
using dnsound_private::SoundManager;

namespace {

// The instance a handle command addresses, or 0 when the handle no longer
// names a sounding instance (its voice may already carry a later sound).
// Expects managerLock held.
dnsound::SoundInstanceId liveInstance(SoundManager& m, int handle) {
    // A handle is resolved here, when the command runs, not when it was queued. Pending records
    // run oldest first, so a stop queued right after its play in the same tick finds the instance
    // that PlayCommand has just stored.
    dnsound::SoundInstanceId id = dnsound::instanceOfHandle(handle);
    if (id == 0) return 0;
    int status = m.getInstanceStatus(id);
    return status >= dnsound_private::kInstancePaused ? id : 0;
}

// Runs action(manager) under the load lock and then the manager lock; nothing
// happens without a manager.
template <class Action>
void withLoadQueue(Action action) {
    // The load lock comes first throughout: LoadLabelExec also takes it before the manager lock,
    // and the opposite nesting could deadlock with it.
    Mutex load(&soundSystem().loadLock);
    withManager(action);
}

// A bulk load: appends the labels `pick` chooses to the load queue while there
// is room, then clears the counter that stood for them (after, so the wait
// count never dips). Expects loadLock and managerLock held.
template <class Pick>
void queueLabels(SoundManager& m, std::atomic<int>& pending, Pick pick) {
    // The labels are asked from the manager now, so a table added by an earlier command in the
    // same tick already counts.
    const int labels = m.getLabelCount();
    for (int label = 0; label < labels; ++label) {
        // appendLoad is called just for picked labels, and the first refusal ends the loop because
        // nothing drains the queue while loadLock is held. Labels after that point are not queued
        // by this command.
        if (pick(label) && !dnsound::appendLoad(label)) break;
    }
    pending.store(0);
}

// A table request: runs action(manager) on its pending record under the
// load, table and manager locks, then frees the record and marks the request
// executed (also when the table failed to read) under the queue lock.
template <class Action>
void runTableRequest(dnsound::PendingTable& record, int& status, Action action) {
    SoundSystem& s = soundSystem();
    Mutex load(&s.loadLock);
    Mutex table(&s.tableLock);
    withManager([&](SoundManager& m) {
        // A record that is not set skips the action, but the request is still marked executed
        // below.
        if (record.set) action(m);
    });
    // queueLock is taken only after withManager has returned. DNSound::play holds queueLock while
    // it takes managerLock, so taking queueLock inside the action would nest the two the other way
    // round and could deadlock.
    Mutex queue(&s.queueLock);
    record.clear();
    // Moving from 1 to 2 lets queueTableRequest accept the next request of this kind. The record
    // is cleared first, under the same lock, so a new request can't have its fill wiped.
    status = 2;
}

}  // namespace

extern "C" {

// Starts the sound and reports back through the interim entry that play() reserved, which is how a
// handle given out earlier comes to name an instance.
void PlayCommand(SoundCommand* c) {
    withManager([c](SoundManager& m) {
        dnsound::SoundInstanceId id = m.play(c->target, c->params);
        // The slot is -1 when play() found no free entry; the sound then plays without a handle.
        if (c->entrySlot >= 0 && c->entrySlot < dnsound::kDictSize) {
            dnsound::InterimEntry& e = soundSystem().dict[c->entrySlot];
            e.instanceId = id;
            e.pending = false;
            // Instance id 0 means the manager gave no instance. The failed mark lets releasable()
            // give the entry back, whereas a pending entry with id 0 is kept.
            e.failed = id == 0;
        }
    });
}

// The record's type picks the scope. Only kCmdStop uses the handle; the label, category and master
// forms read their index from target, and kCmdStopAll needs neither.
void StopCommand(SoundCommand* c) {
    withManager([c](SoundManager& m) {
        switch (c->type) {
        case dnsound::kCmdStop:
            if (dnsound::SoundInstanceId id = liveInstance(m, c->handle)) m.stop(id, c->params);
            break;
        case dnsound::kCmdStopLabel: m.stopLabel(c->target, c->params); break;
        case dnsound::kCmdStopCategory: m.stopCategory(c->target, c->params); break;
        case dnsound::kCmdStopMaster: m.stopMaster(c->target, c->params); break;
        case dnsound::kCmdStopAll: m.stopAll(c->params); break;
        default: break;
        }
    });
}

void PauseCommand(SoundCommand* c) {
    withManager([c](SoundManager& m) {
        switch (c->type) {
        case dnsound::kCmdPause:
            // A handle whose sound has ended, or whose play failed, resolves to 0 and the command
            // does nothing; the caller was already answered when it was queued.
            if (dnsound::SoundInstanceId id = liveInstance(m, c->handle)) {
                m.pause(id, c->flag, c->params);
            }
            break;
        case dnsound::kCmdPauseLabel: m.pauseLabel(c->target, c->flag, c->params); break;
        case dnsound::kCmdPauseCategory: m.pauseCategory(c->target, c->flag, c->params); break;
        case dnsound::kCmdPauseMaster: m.pauseMaster(c->target, c->flag, c->params); break;
        case dnsound::kCmdPauseAll: m.pauseAll(c->flag, c->params); break;
        default: break;
        }
    });
}

void SetVolumeCommand(SoundCommand* c) {
    withManager([c](SoundManager& m) {
        const float volume = c->params.volume;
        const int time = c->params.volumeFadeTime;
        switch (c->type) {
        case dnsound::kCmdInstanceVolume:
            if (dnsound::SoundInstanceId id = liveInstance(m, c->handle)) {
                m.setInstanceVolume(id, volume, time);
            }
            break;
        case dnsound::kCmdLabelVolume: m.setLabelVolume(c->target, volume, time); break;
        case dnsound::kCmdCategoryVolume: m.setCategoryVolume(c->target, volume, time); break;
        case dnsound::kCmdMasterVolume: m.setMasterVolume(c->target, volume, time); break;
        case dnsound::kCmdLabelTableVolume: m.setLabelTableVolume(c->target, c->params.tableVolume); break;
        case dnsound::kCmdCategoryTableVolume:
            m.setCategoryTableVolume(c->target, c->params.tableVolume);
            break;
        case dnsound::kCmdMasterTableVolume: m.setMasterTableVolume(c->target, c->params.tableVolume); break;
        default: break;
        }
    });
}

void SetPanCommand(SoundCommand* c) {
    withManager([c](SoundManager& m) {
        if (dnsound::SoundInstanceId id = liveInstance(m, c->handle)) {
            m.setInstancePan(id, c->params.pan, c->params.panFadeTime);
        }
    });
}

void SetPitchCommand(SoundCommand* c) {
    withManager([c](SoundManager& m) {
        if (dnsound::SoundInstanceId id = liveInstance(m, c->handle)) {
            m.setInstancePitch(id, c->params.pitch, c->params.pitchFadeTime);
        }
    });
}

void MuteCommand(SoundCommand* c) {
    withManager([c](SoundManager& m) { m.setMute(c->flag); });
}

// The order matters: the manager reads the table first, and the counts, load queue and name tables
// are then derived from what it holds. All of it happens under the load, table and manager locks,
// so lookUp never meets a half-built name table.
void AddTableCommand(SoundCommand*) {
    SoundSystem& s = soundSystem();
    runTableRequest(s.addRecord, s.addStatus, [&s](SoundManager& m) {
        // Taken before the table is added, to tell below whether it brought new masters or
        // categories.
        const int masters = m.getMasterCount();
        const int categories = m.getCategoryCount();
        m.addTable(&s.addRecord.info, s.addRecord.hasCallbacks ? &s.addRecord.callbacks : nullptr);
        const int labels = m.getLabelCount();
        s.labelCount.store(labels);
        // The load queue gets room for one entry per label, so that a bulk load of all labels fits
        // when the queue is empty.
        dnsound::resizeLoadQueue(labels);
        dnsound::recordTableLabels(s.addRecord.info.tableId);
        dnsound::countLoadTypes();
        dnsound::rebuildLabelNames();
        // Masters and categories are rebuilt only when their number changed; label and stage names
        // are rebuilt for each added table.
        if (m.getMasterCount() != masters) dnsound::rebuildMasterNames();
        if (m.getCategoryCount() != categories) dnsound::rebuildCategoryNames();
        s.masterCount.store(m.getMasterCount());
        s.categoryCount.store(m.getCategoryCount());
        s.stageCount.store(m.getStageCount());
        dnsound::rebuildStageNames();
    });
}

void UpdateTableCommand(SoundCommand*) {
    SoundSystem& s = soundSystem();
    runTableRequest(s.updateRecord, s.updateStatus, [&s](SoundManager& m) {
        m.updateTable(&s.updateRecord.info);
        // An update may change load types, and loadStreamLabel and loadStaticMemoryLabel take
        // their wait counts from these totals.
        dnsound::countLoadTypes();
    });
}

void LoadStageCommand(SoundCommand* c) {
    withLoadQueue([c](SoundManager& m) {
        // An index without a stage queues nothing, but the counter below is cleared all the same;
        // otherwise the wait count would never return to zero.
        if (const dnsound::_SoundStage_* stage = m.getStageInfo(c->target)) {
            for (int i = 0; i < stage->labelCount; ++i) {
                if (!dnsound::appendLoad(stage->labels[i])) break;
            }
        }
        // After the queue holds them, so the wait count never dips.
        soundSystem().pendingStage.store(0);
    });
}

void LoadStreamLabelCommand(SoundCommand*) {
    withLoadQueue([](SoundManager& m) {
        // Load type 0 is what countLoadTypes totals as stream, so the labels queued here match the
        // number loadStreamLabel announced.
        queueLabels(m, soundSystem().pendingStream,
                    [&m](int label) { return m.getLabelLoadType(label) == 0; });
    });
}

void LoadStaticMemoryLabelCommand(SoundCommand*) {
    withLoadQueue([](SoundManager& m) {
        // Load type 1 is the static memory kind, matching the total in staticLabelCount.
        queueLabels(m, soundSystem().pendingStatic,
                    [&m](int label) { return m.getLabelLoadType(label) == 1; });
    });
}

void LoadTableCommand(SoundCommand* c) {
    withLoadQueue([c](SoundManager& m) {
        // Labels are matched by the id of the table they came from; an id that no label carries
        // just clears the counter.
        queueLabels(m, soundSystem().pendingTable,
                    [&m, c](int label) { return m.getLabelTableId(label) == c->target; });
    });
}

void LoadAll(SoundCommand*) {
    withLoadQueue(
        [](SoundManager& m) { queueLabels(m, soundSystem().pendingAll, [](int) { return true; }); });
}

void DuckingEndCommand(SoundCommand* c) {
    // The fade time of duckingEnd travels in volumeFadeTime, as SoundCommand's params carry the
    // times.
    withManager([c](SoundManager& m) { m.duckingEnd(c->target, c->params.volumeFadeTime); });
}

void ResetPositionCommand(SoundCommand* c) {
    withManager([c](SoundManager& m) {
        // dispatch() sends just two types here, so whatever is not the single-label form resets
        // all positions.
        if (c->type == dnsound::kCmdResetPosition) {
            m.resetPosition(c->target);
        } else {
            m.resetPositionAll();
        }
    });
}

}  // extern "C"
