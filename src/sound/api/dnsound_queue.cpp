// The double-buffered command queue and the interim dictionary of handles.

#include "sound/api/dnsound_system.h"

namespace dnsound {

namespace {

// Puts all records on the free list. Going from last to first leaves records[0] at its head. The
// params are not touched, as takeRecord sets them afresh on each use.
void resetPool(CommandPool& pool) {
    pool.freeHead = nullptr;
    pool.pendingHead = pool.pendingTail = nullptr;
    for (int i = kPoolSize - 1; i >= 0; --i) {
        SoundCommand& r = pool.records[i];
        r.type = kCmdNone;
        r.target = 0;
        r.entrySlot = -1;
        r.flag = false;
        r.handle = 0;
        r.next = pool.freeHead;
        pool.freeHead = &r;
    }
}

// A record of the pool callers fill now, appended to its pending list; null
// when the pool is full. Expects queueLock held.
SoundCommand* takeRecord() {
    SoundSystem& s = soundSystem();
    CommandPool& pool = s.pools[s.bufferIndex];
    SoundCommand* r = pool.freeHead;
    if (!r) return nullptr;
    pool.freeHead = r->next;
    r->next = nullptr;
    // The record may still hold the settings of an earlier request, and queueCommand copies params
    // only when the caller gave some.
    initSoundParamsDefaults(&r->params);
    // Appending at the tail keeps requests in the order they were made, which runPool follows.
    if (pool.pendingTail)
        pool.pendingTail->next = r;
    else
        pool.pendingHead = r;
    pool.pendingTail = r;
    return r;
}

// Takes the entry out of the in-use list but doesn't put it on the free list; that is left to the
// caller. Its next pointer is cleared, so a caller walking the list must have saved it.
void unlinkEntry(InterimEntry* e) {
    SoundSystem& s = soundSystem();
    if (e->prev)
        e->prev->next = e->next;
    else
        s.dictUseHead = e->next;
    if (e->next)
        e->next->prev = e->prev;
    else
        s.dictUseTail = e->prev;
    e->next = e->prev = nullptr;
    e->inUse = false;
}

// The tick gives the entry back: its play failed or its instance has ended.
bool releasable(const InterimEntry& e) {
    // Tested first because a failed play also has instance id 0, which the next line would
    // otherwise take for a play that hasn't run yet.
    if (e.failed) return true;
    if (e.instanceId == 0) return false;
    SoundSystem& s = soundSystem();
    int status = s.manager ? s.manager->getInstanceStatus(e.instanceId) : 0;
    return status < dnsound_private::kInstancePaused || status > dnsound_private::kInstancePausing;
}

// Maps each command type to the function that runs it. Types that share a function are told apart
// there by c->type, so a new type needs a case both here and there.
void dispatch(SoundCommand* c) {
    switch (c->type) {
    case kCmdPlay: PlayCommand(c); break;
    case kCmdStop:
    case kCmdStopLabel:
    case kCmdStopCategory:
    case kCmdStopMaster:
    case kCmdStopAll: StopCommand(c); break;
    case kCmdPause:
    case kCmdPauseLabel:
    case kCmdPauseCategory:
    case kCmdPauseMaster:
    case kCmdPauseAll: PauseCommand(c); break;
    case kCmdInstanceVolume:
    case kCmdLabelVolume:
    case kCmdCategoryVolume:
    case kCmdMasterVolume:
    case kCmdLabelTableVolume:
    case kCmdCategoryTableVolume:
    case kCmdMasterTableVolume: SetVolumeCommand(c); break;
    case kCmdInstancePan: SetPanCommand(c); break;
    case kCmdInstancePitch: SetPitchCommand(c); break;
    case kCmdMute: MuteCommand(c); break;
    case kCmdAddTable: AddTableCommand(c); break;
    case kCmdUpdateTable: UpdateTableCommand(c); break;
    case kCmdLoadStage: LoadStageCommand(c); break;
    case kCmdLoadStream: LoadStreamLabelCommand(c); break;
    case kCmdLoadStaticMemory: LoadStaticMemoryLabelCommand(c); break;
    case kCmdLoadTable: LoadTableCommand(c); break;
    case kCmdLoadAll: LoadAll(c); break;
    case kCmdDuckingEnd: DuckingEndCommand(c); break;
    case kCmdResetPosition:
    case kCmdResetPositionAll: ResetPositionCommand(c); break;
    default: break;
    }
}

}  // namespace

void resetQueue() {
    SoundSystem& s = soundSystem();
    resetPool(s.pools[0]);
    resetPool(s.pools[1]);
    s.bufferIndex = 0;
}

void resetInterimDict() {
    SoundSystem& s = soundSystem();
    s.dictFreeHead = s.dictUseHead = s.dictUseTail = nullptr;
    for (int i = kDictSize - 1; i >= 0; --i) {
        InterimEntry& e = s.dict[i];
        // The slot equals the entry's index in dict and must stay so, since handles are built from
        // it and entryOfHandle reads it back.
        e = InterimEntry{i, 0, -1, 0, false, false, false, s.dictFreeHead, nullptr};
        s.dictFreeHead = &e;
    }
}

// Hands out a free entry and looks for releasable ones only when the free list is empty. Answers
// null when all entries still serve pending or sounding plays. Expects managerLock held, as play()
// does, because the entries and the instance status are read under it.
InterimEntry* GetSoundInterimDict() {
    SoundSystem& s = soundSystem();
    if (!s.dictFreeHead) OrderInterimDict();
    InterimEntry* e = s.dictFreeHead;
    if (!e) return nullptr;
    s.dictFreeHead = e->next;
    e->instanceId = 0;
    e->handle = -1;
    e->failed = e->pending = false;
    e->inUse = true;
    e->next = nullptr;
    e->prev = s.dictUseTail;
    if (s.dictUseTail)
        s.dictUseTail->next = e;
    else
        s.dictUseHead = e;
    s.dictUseTail = e;
    return e;
}

void OrderInterimDict() {
    SoundSystem& s = soundSystem();
    InterimEntry* e = s.dictUseHead;
    while (e) {
        // Saved first, since unlinking and the push onto the free list both overwrite e->next.
        InterimEntry* next = e->next;
        if (releasable(*e)) {
            unlinkEntry(e);
            e->next = s.dictFreeHead;
            s.dictFreeHead = e;
        }
        e = next;
    }
}

bool interimDictHasRelease() {
    for (const InterimEntry* e = soundSystem().dictUseHead; e; e = e->next) {
        if (releasable(*e)) return true;
    }
    return false;
}

bool commandsQueued() {
    SoundSystem& s = soundSystem();
    // Both pools are checked, because bufferIndex tells only which one callers are filling.
    return s.pools[0].pendingHead || s.pools[1].pendingHead;
}

InterimEntry* entryOfHandle(int handle) {
    // Undoes the sum made in play(): slot 2 with serial 5 gives 131077, and 131077 / 65536 is 2
    // again. Small negative values would divide to slot 0, so instanceOfHandle rejects them
    // beforehand.
    const int slot = handle / 65536;
    return (slot >= 0 && slot < kDictSize) ? &soundSystem().dict[slot] : nullptr;
}

SoundInstanceId instanceOfHandle(int handle) {
    if (handle <= 0 || !soundSystem().manager) return 0;
    const InterimEntry* e = entryOfHandle(handle);
    // A handle whose entry now serves a later play names nothing.
    if (!e || !e->inUse || e->handle != handle || e->pending || e->failed) return 0;
    return e->instanceId;
}

// The common path of all queued requests except play and table requests. Null params leave the
// defaults that takeRecord has set.
int queueCommand(int type, int target, bool flag, int handle, const _SoundParams_* params) {
    if (!engineRunning()) return kSoundNotRunning;
    Mutex queue(&soundSystem().queueLock);
    SoundCommand* r = takeRecord();
    if (!r) return kSoundQueueFull;
    r->type = type;
    r->target = target;
    r->flag = flag;
    r->handle = handle;
    if (params) r->params = *params;
    wakeSoundThread();
    return kSoundOk;
}

// Runs the pending commands in order and returns their records to the free list. It must be called
// without queueLock, since load commands take loadLock, which queueBulkLoad holds while it waits
// for queueLock. Callers must by then be filling the other pool, as the lists change here without
// a lock.
void runPool(CommandPool& pool) {
    SoundCommand* c = pool.pendingHead;
    pool.pendingHead = pool.pendingTail = nullptr;
    while (c) {
        SoundCommand* next = c->next;
        dispatch(c);
        c->type = kCmdNone;
        c->entrySlot = -1;
        c->target = 0;
        c->flag = false;
        c->handle = 0;
        c->next = pool.freeHead;
        pool.freeHead = c;
        c = next;
    }
}

int DNSound::play(int label, const _SoundParams_* params) {
    SoundSystem& s = soundSystem();
    if (!s.engineExists.load()) return 0;
    if (s.status.load() != kStatusRunning) return kSoundNotRunning;
    Mutex queue(&s.queueLock);
    SoundCommand* r = takeRecord();
    if (!r) return 0;
    // Taken after queueLock, the order this pair must keep wherever both are held. It guards the
    // interim dictionary, which PlayCommand also changes under it.
    Mutex manager(&s.managerLock);
    r->type = kCmdPlay;
    r->target = label;
    if (params) r->params = *params;
    InterimEntry* e = GetSoundInterimDict();
    if (!e) {
        r->entrySlot = -1;  // still played, without a handle
        wakeSoundThread();
        return 0;
    }
    // The serial skips 0, so slot 0 never produces the handle 0, which means no handle: its first
    // serial, 1, gives handle 1.
    if (++s.handleSerial == 0) s.handleSerial = 1;
    e->serial = s.handleSerial;
    // The serial makes the handle new each time a slot is reused. Slot 2 gives 131077 with serial
    // 5 and 131081 with serial 9, so the older handle no longer matches the entry.
    e->handle = e->slot * 65536 + e->serial;
    e->instanceId = 0;
    e->failed = false;
    // Until PlayCommand clears this, the handle names no instance and the entry can't be released.
    e->pending = true;
    r->entrySlot = static_cast<std::int16_t>(e->slot);
    wakeSoundThread();
    return e->handle;
}

int DNSound::play(const char* name, const _SoundParams_* params) {
    if (!soundSystem().engineExists.load()) return 0;
    int label = getLabelID(name);
    if (label < 0 && getSystemStatus() == kStatusRunning) return kSoundUnknown;
    return play(label, params);
}

}  // namespace dnsound
