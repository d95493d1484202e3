// The load queue, loading requests and table requests.

#include <algorithm>

#include "sound/api/dnsound_system.h"

namespace dnsound {

using dnsound_private::SoundManager;

namespace {

// Queues a bulk-load command; `counter` holds the labels it will add until it has run.
int queueBulkLoad(int type, int target, std::atomic<int>& counter, int labels) {
    // Refuses early when the engine is not running, then holds loadLock across both the queueing
    // and the counter store. The bulk commands need loadLock to run, so the sound thread can't
    // clear the counter before it is set; without the lock a late store would leave the wait count
    // above zero after the labels were queued.
    SoundSystem& s = soundSystem();
    if (!engineRunning()) return kSoundNotRunning;
    Mutex load(&s.loadLock);
    int result = queueCommand(type, target, false, 0, nullptr);
    // A refused command will never run to clear the counter, so the counter is set only on
    // success.
    if (result == kSoundOk) counter.store(labels);
    return result;
}

int queueTableRequest(int type, PendingTable& record, int& lastRequest, int& status,
                      const _stDNSoundTableInfo_* info, const _stDNSoundCallbackStruct_* callbacks,
                      int requestId) {
    SoundSystem& s = soundSystem();
    if (!engineRunning()) return kSoundNotRunning;
    // A table needs a source, either a path or data in memory.
    if (!info || (!info->path && !info->data)) return kSoundUnknown;
    Mutex queue(&s.queueLock);
    // One request of each kind waits at a time: its record is the thread's until run.
    if (status == 1) return kSoundNotRunning;
    CommandPool& pool = s.pools[s.bufferIndex];
    // Checked before anything is written, so a full pool leaves the waiting record, the request id
    // and the status as they were.
    if (!pool.freeHead) return kSoundQueueFull;
    SoundCommand* r = pool.freeHead;
    pool.freeHead = r->next;
    r->next = nullptr;
    // The record is filled by hand under the queueLock already held; the table itself travels in
    // the PendingTable, and the command carries just the type and table id.
    initSoundParamsDefaults(&r->params);
    r->type = type;
    r->target = info->tableId;
    r->entrySlot = -1;
    r->flag = false;
    r->handle = 0;
    if (pool.pendingTail)
        pool.pendingTail->next = r;
    else
        pool.pendingHead = r;
    pool.pendingTail = r;
    // Record, request id and status change together under queueLock, which the status queries also
    // take, so they never see a new id with an old status.
    record.fill(info, callbacks);
    lastRequest = requestId;
    status = 1;
    wakeSoundThread();
    return kSoundOk;
}

}  // namespace

// Expects loadLock held. The vector's size is the capacity and loadQueueCount the number waiting:
// with size 3 and 2 waiting, the label goes to index 2, and the next call answers false. Neither
// range nor duplicates are checked here.
bool appendLoad(int label) {
    SoundSystem& s = soundSystem();
    if (s.loadQueueCount >= static_cast<int>(s.loadQueue.size())) return false;
    s.loadQueue[static_cast<std::size_t>(s.loadQueueCount++)] = label;
    return true;
}

void resizeLoadQueue(int capacity) {
    SoundSystem& s = soundSystem();
    // Never shrinks below the labels still waiting: a capacity of 10 with 12 waiting gives 12.
    s.loadQueue.resize(static_cast<std::size_t>(std::max(capacity, s.loadQueueCount)), -1);
}

// The callback handed to the manager's loadLabel. It takes managerLock itself, so it must not be
// called by code that already holds it.
void LoadLabelFinish(int label, int result) {
    SoundSystem& s = soundSystem();
    Mutex manager(&s.managerLock);
    if (s.manager) s.manager->loadLabelFinishCallback(label, result);
    // Lowered while managerLock is held, so it can't slip in before LoadLabelExec has counted the
    // same load.
    s.loadsInFlight.fetch_sub(1);
    // A slot is free: the next queued label starts now, not at the next tick.
    wakeSoundThread();
}

// Starts waiting labels, oldest first, until maxLoads are in flight. With a limit of 5, 3 in
// flight and labels 7, 8, 9, 10 waiting, where 8 is already loaded, 7 and 9 start, 8 is dropped
// from the queue without using a slot, and 10 stays.
void LoadLabelExec() {
    SoundSystem& s = soundSystem();
    Mutex load(&s.loadLock);
    if (s.loadQueueCount == 0) return;
    withManager([&s](SoundManager& m) {
        int taken = 0;
        while (taken < s.loadQueueCount && s.loadsInFlight.load() < s.maxLoads) {
            int label = s.loadQueue[static_cast<std::size_t>(taken++)];
            bool alreadyLoaded = false;
            // Counted before the decoder can report back (it waits for the manager lock).
            if (m.loadLabel(label, &LoadLabelFinish, alreadyLoaded) == 0 && !alreadyLoaded) {
                s.loadsInFlight.fetch_add(1);
            }
        }
        // Moves the labels not yet taken to the front in their order. The vector keeps its size,
        // since that is the queue's capacity.
        std::move(s.loadQueue.begin() + taken, s.loadQueue.begin() + s.loadQueueCount, s.loadQueue.begin());
        s.loadQueueCount -= taken;
    });
}

// Goes straight into the load queue instead of the command pool, so it doesn't use up a command
// record. kSoundOk means the label is waiting, not that it is loaded.
int DNSound::loadLabel(int label) {
    SoundSystem& s = soundSystem();
    if (!engineRunning()) return kSoundNotRunning;
    Mutex load(&s.loadLock);
    if (!appendLoad(label)) return kSoundQueueFull;
    wakeSoundThread();
    return kSoundOk;
}

int DNSound::loadLabel(const char* name) {
    return byName(getLabelID(name), [](int label) { return loadLabel(label); });
}

int DNSound::unloadLabel(int label) {
    return onRunningManager<int>(kSoundNotRunning, [&](SoundManager& m) { return m.unloadLabel(label); });
}

int DNSound::unloadLabel(const char* name) {
    return byName(getLabelID(name), [](int label) { return unloadLabel(label); });
}

bool DNSound::isLoadedLabel(int label) {
    return onRunningManager(false, [&](SoundManager& m) { return m.isLoadedLabel(label); });
}

bool DNSound::isLoadedLabel(const char* name) {
    int label = getLabelID(name);
    // getLabelID gives a negative index for a null name or a stopped engine, and both count as not
    // loaded.
    return label >= 0 && isLoadedLabel(label);
}

int DNSound::loadAll() {
    SoundSystem& s = soundSystem();
    return queueBulkLoad(kCmdLoadAll, 0, s.pendingAll, s.labelCount.load());
}

int DNSound::loadStage(int stage) {
    SoundSystem& s = soundSystem();
    if (!engineRunning()) return kSoundNotRunning;
    int labels;
    {
        // The lock ends with this block, before queueBulkLoad takes loadLock. Table requests take
        // loadLock first and tableLock second, so holding tableLock any longer could deadlock.
        Mutex table(&s.tableLock);
        if (stage < 0 || stage >= static_cast<int>(s.stageLabelCounts.size())) return kSoundUnknown;
        labels = s.stageLabelCounts[static_cast<std::size_t>(stage)];
    }
    return queueBulkLoad(kCmdLoadStage, stage, s.pendingStage, labels);
}

int DNSound::loadStage(const char* name) {
    return byName(getStageID(name), [](int stage) { return loadStage(stage); });
}

int DNSound::unloadStage(int stage) {
    return onRunningManager<int>(kSoundNotRunning, [&](SoundManager& m) {
        const _SoundStage_* info = m.getStageInfo(stage);
        if (!info) return kSoundUnknown;
        // Runs at once on the caller's thread and ignores the single results: a known stage
        // answers kSoundOk even when some of its labels were not loaded.
        for (int i = 0; i < info->labelCount; ++i) m.unloadLabel(info->labels[i]);
        return kSoundOk;
    });
}

int DNSound::unloadStage(const char* name) {
    return byName(getStageID(name), [](int stage) { return unloadStage(stage); });
}

int DNSound::loadStreamLabel() {
    SoundSystem& s = soundSystem();
    return queueBulkLoad(kCmdLoadStream, 0, s.pendingStream, s.streamLabelCount.load());
}

int DNSound::loadStaticMemoryLabel() {
    SoundSystem& s = soundSystem();
    return queueBulkLoad(kCmdLoadStaticMemory, 0, s.pendingStatic, s.staticLabelCount.load());
}

int DNSound::loadTable(int tableId) {
    SoundSystem& s = soundSystem();
    if (!engineRunning()) return kSoundNotRunning;
    // An id not in the list keeps the count at 0; the command is still queued and then finds no
    // labels.
    int labels = 0;
    {
        Mutex table(&s.tableLock);
        for (const auto& entry : s.tableList) {
            if (entry.first == tableId) labels = entry.second;
        }
    }
    return queueBulkLoad(kCmdLoadTable, tableId, s.pendingTable, labels);
}

int DNSound::unloadTable(int tableId) {
    return onRunningManager<int>(kSoundNotRunning, [&](SoundManager& m) {
        for (int label = 0; label < m.getLabelCount(); ++label) {
            if (m.getLabelTableId(label) == tableId) m.unloadLabel(label);
        }
        return kSoundOk;
    });
}

int DNSound::unloadAll() {
    return onRunningManager<int>(kSoundNotRunning, [](SoundManager& m) { return m.unloadAll(); });
}

int DNSound::cleanCache() {
    return onRunningManager<int>(kSoundNotRunning, [](SoundManager& m) {
        for (int label = 0; label < m.getLabelCount(); ++label) {
            // Load type 2 is the cached kind; stream and static memory labels are left alone.
            if (m.getLabelLoadType(label) == 2 && m.isLoadedLabel(label)) m.unloadLabel(label);
        }
        return kSoundOk;
    });
}

int DNSound::getLoadWaitLabelNum() {
    SoundSystem& s = soundSystem();
    // Under the load lock, so a bulk command moving its labels from its
    // counter into the queue is never seen half done.
    Mutex load(&s.loadLock);
    int waiting = s.loadQueueCount + s.pendingStage.load() + s.pendingStream.load() + s.pendingStatic.load() +
                  s.pendingTable.load() + s.pendingAll.load();
    // The larger of the two numbers, not their sum: 3 in flight with 10 waiting gives 10, and 3 in
    // flight with none waiting gives 3. The result is 0 only when both are.
    return std::max(s.loadsInFlight.load(), waiting);
}

int DNSound::getCacheMemSize() {
    return withManager(0, [](SoundManager& m) { return m.getCacheMemSize(); });
}

int DNSound::getNormalMemSize() {
    return withManager(0, [](SoundManager& m) { return m.getNormalMemSize(); });
}

int DNSound::addTable(const _stDNSoundTableInfo_* info, const _stDNSoundCallbackStruct_* callbacks,
                      int requestId) {
    SoundSystem& s = soundSystem();
    return queueTableRequest(kCmdAddTable, s.addRecord, s.lastAddRequest, s.addStatus, info, callbacks,
                             requestId);
}

int DNSound::updateTable(const _stDNSoundTableInfo_* info, int requestId) {
    SoundSystem& s = soundSystem();
    return queueTableRequest(kCmdUpdateTable, s.updateRecord, s.lastUpdateRequest, s.updateStatus, info,
                             nullptr, requestId);
}

int DNSound::getAddTableStatus(int requestId) {
    SoundSystem& s = soundSystem();
    if (!engineRunning()) return 0;
    Mutex queue(&s.queueLock);
    // Only the latest id is remembered, so an older one answers 0. For the latest, 1 means waiting
    // and 2 means executed, which doesn't tell whether the table was read well.
    return requestId == s.lastAddRequest ? s.addStatus : 0;
}

int DNSound::getUpdateTableStatus(int requestId) {
    SoundSystem& s = soundSystem();
    if (!engineRunning()) return 0;
    Mutex queue(&s.queueLock);
    return requestId == s.lastUpdateRequest ? s.updateStatus : 0;
}

}  // namespace dnsound
