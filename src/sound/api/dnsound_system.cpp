// Starting and ending the engine, the sound thread and the app's suspension.

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <android/log.h>
#include "sound/api/dnsound_system.h"

namespace dnsound {

namespace {

// Drives the engine from start to end, with the status word deciding which steps are allowed.
// start builds the manager and copies the table description; SoundUpdate, on its own thread, then
// opens the table and loops: it starts label loads, updates the manager, swaps the two command
// pools, runs the one just filled and picks how to wait. suspend lets that loop go on for a
// limited time, and resume starts a new thread if the old one has ended. Where several locks are
// held together, the order is load, table, queue, manager.
void* SoundUpdate(void*);

// Runs action(manager) under the manager lock when the status is `status`;
// 0 then, else 1005.
template <class Action>
int inStatus(int status, Action action) {
    // The status is tested under the same lock that suspend and resume write it under, so two
    // calls cannot both pass the test for one change. The action runs with that lock held and must
    // not take it again.
    return withManager<int>(kSoundNotRunning, [&](dnsound_private::SoundManager& m) {
        if (soundSystem().status.load() != status) return kSoundNotRunning;
        action(m);
        return kSoundOk;
    });
}

// Runs on the sound thread: starts the manager and fills the lists and tables.
void initSystem() {
    SoundSystem& s = soundSystem();
    Mutex load(&s.loadLock);
    Mutex table(&s.tableLock);
    Mutex queue(&s.queueLock);
    Mutex manager(&s.managerLock);
    int result =
        s.manager->start(&s.startTable.info, s.startTable.hasCallbacks ? &s.startTable.callbacks : nullptr);
    const int tableId = s.startTable.info.tableId;
    s.startTable.clear();
    if (result != 0) {
        DNSound::DebugLog("sound table refused (%d)", result);
        // engineExists stays true, so start refuses until end has cleared the failed engine.
        s.status.store(kStatusFailed, std::memory_order_release);
        return;
    }
    const int labels = s.manager->getLabelCount();
    s.loadQueue.assign(static_cast<std::size_t>(labels), -1);
    s.loadQueueCount = 0;
    resetInterimDict();
    resetQueue();
    s.labelCount.store(labels);
    s.categoryCount.store(s.manager->getCategoryCount());
    s.masterCount.store(s.manager->getMasterCount());
    s.stageCount.store(s.manager->getStageCount());
    s.tableList.clear();
    recordTableLabels(tableId);
    countLoadTypes();
    rebuildLabelNames();
    rebuildCategoryNames();
    rebuildMasterNames();
    rebuildStageNames();
    // Stored last: requests are refused until this value appears, and the release store makes the
    // lists and counts above visible to a thread that reads it.
    s.status.store(kStatusRunning, std::memory_order_release);
}

// What the thread waits for before its next look.
enum class ThreadWait {
    None,     // labels wait and a decoder is free: they start now
    Idle,     // nothing to do: until a request wakes it
    Loading,  // only labels loading: the tick, or less when a decoder finishes
    Tick,     // a command, the suspension allowance or the manager's own work
};

// Takes each lock alone.
ThreadWait nextThreadWait() {
    SoundSystem& s = soundSystem();
    bool loading;
    {
        Mutex load(&s.loadLock);
        // With a limit of 5 loads, 3 queued labels and 4 in flight give None; with 5 in flight no
        // decoder is free, and the result is Loading unless one of the Tick cases below applies.
        if (s.loadQueueCount > 0 && s.loadsInFlight.load() < s.maxLoads) return ThreadWait::None;
        loading = s.loadQueueCount > 0 || s.loadsInFlight.load() > 0;
    }
    {
        Mutex queue(&s.queueLock);
        if (commandsQueued()) return ThreadWait::Tick;
    }
    Mutex manager(&s.managerLock);
    if (s.status.load() != kStatusRunning) return ThreadWait::Tick;
    if (s.manager && (s.manager->needsTick() || interimDictHasRelease())) return ThreadWait::Tick;
    return loading || (s.manager && s.manager->isDecoding()) ? ThreadWait::Loading : ThreadWait::Idle;
}

void* SoundUpdate(void*) {
    SoundSystem& s = soundSystem();
    SoundClock& clock = soundClock();
    if (s.status.load() == kStatusFailed) return nullptr;
    // A thread started by resume finds the status running and skips this, so the tables already
    // open are kept.
    if (s.status.load() == kStatusStarting) {
        initSystem();
        if (s.status.load() == kStatusFailed) return nullptr;
    }
    for (;;) {
        // Read before anything is looked at: a request posted from here on
        // moves it, and the idle wait below then returns at once.
        const std::uint64_t seen = s.wake.count();
        // end clears runFlag before it posts the wake. If this read misses the change, the post
        // comes after seen was read and cuts the idle wait short.
        if (!s.runFlag.load(std::memory_order_acquire)) break;
        {
            Mutex manager(&s.managerLock);
            if (s.status.load() == kStatusSuspended) {
                const double now = clock.nowMs();
                // Charges the real time since the last look. At 33 ms a look, 60 looks use 1980 of
                // the 2000 ms; the next takes the 20 left to -13 and ends the thread.
                s.suspensionAllowance -= now - s.suspensionLastLook;
                if (s.suspensionAllowance < 0.0) {
                    // Nothing is heard any more; resume starts a new thread.
                    s.threadEndedInSuspension = true;
                    return nullptr;
                }
                s.suspensionLastLook = now;
            }
        }
        LoadLabelExec();
        {
            Mutex manager(&s.managerLock);
            if (s.manager) s.manager->update();
            OrderInterimDict();
        }
        int run;
        {
            Mutex queue(&s.queueLock);
            // With bufferIndex 0, pool 0 is run and new commands go to pool 1. The swap needs the
            // queue lock but runPool is called outside it, so callers can queue while commands
            // run.
            run = s.bufferIndex;
            s.bufferIndex ^= 1;
        }
        runPool(s.pools[run]);
        switch (nextThreadWait()) {
        case ThreadWait::None: break;
        case ThreadWait::Tick: clock.sleepMs(kTickMs); break;
        case ThreadWait::Loading: clock.loadWait(kTickMs, s.wake, seen); break;
        case ThreadWait::Idle: clock.idleWait(kTickMs, s.wake, seen); break;
        }
    }
    return nullptr;
}

bool startThread() {
    SoundSystem& s = soundSystem();
    // Set before the thread exists, or its first look could find false and leave the loop.
    s.runFlag.store(true, std::memory_order_release);
    if (dnsound_sdlib::AudioThreadCreate(&s.thread, &SoundUpdate, nullptr) != 0) {
        s.runFlag.store(false);
        return false;
    }
    s.threadJoinable = true;
    return true;
}

}  // namespace

SoundSystem& soundSystem() {
    // Never destroyed: a sound thread still running at exit must not find it gone.
    static SoundSystem* system = new SoundSystem;
    return *system;
}

bool engineRunning() {
    SoundSystem& s = soundSystem();
    // Two separate reads without a lock: the answer can be out of date at once, so withManager
    // still tests for a manager under the lock.
    return s.engineExists.load() && s.status.load() == kStatusRunning;
}

void wakeSoundThread() { soundSystem().wake.post(); }

SoundClock& soundClock() {
    SoundSystem& s = soundSystem();
    return s.clock ? *s.clock : monotonicSoundClock();
}

// The pointers in info aim into this object's own strings and vector. A copy of a filled record
// would still point into the original.
void PendingTable::fill(const _stDNSoundTableInfo_* from, const _stDNSoundCallbackStruct_* cb) {
    clear();
    set = true;
    info.tableId = from->tableId;
    if (from->path) path = from->path;
    if (from->directory) directory = from->directory;
    if (from->data && from->size > 0) data.assign(from->data, from->data + from->size);
    info.path = from->path ? path.c_str() : nullptr;
    info.directory = from->directory ? directory.c_str() : nullptr;
    info.data = from->data ? data.data() : nullptr;
    info.size = from->data ? from->size : 0;
    if (from->data && from->size <= 0) {
        static const unsigned char kEmpty = 0;
        info.data = &kEmpty;  // present but empty: the reader refuses it
    }
    hasCallbacks = cb != nullptr;
    callbacks = cb ? *cb : _stDNSoundCallbackStruct_{};
}

void PendingTable::clear() {
    set = false;
    info = _stDNSoundTableInfo_{};
    path.clear();
    directory.clear();
    std::vector<unsigned char>().swap(data);
    hasCallbacks = false;
    callbacks = _stDNSoundCallbackStruct_{};
}

// Fields not set below, such as pitch and the pan and pitch fade times, stay 0.
void initSoundParamsDefaults(_SoundParams_* params) {
    if (!params) return;
    std::memset(params, 0, sizeof *params);
    params->tableVolume = -1.0f;
    params->volume = 1.0f;
    params->volumeFadeTime = -1;
    params->fadeOutTime = -1;
    params->pan = -2.0f;
}

void DNSound::initSoundParams(_SoundParams_* params) { initSoundParamsDefaults(params); }

void DNSound::setClock(SoundClock* clock) {
    SoundSystem& s = soundSystem();
    // Ignored once an engine exists, since start has by then given the clock to the manager. Only
    // the pointer is kept, so the clock must outlive its use; null selects the monotonic clock.
    if (s.status.load() == kStatusNotStarted && !s.engineExists.load()) s.clock = clock;
}

int DNSound::start(const _stDNSoundTableInfo_* info, const _stDNSoundCallbackStruct_* callbacks,
                   int maxLoads) {
    SoundSystem& s = soundSystem();
    if (s.engineExists.load() || s.status.load() != kStatusNotStarted) return kSoundNotRunning;
    if (!info || (!info->path && !info->data)) return kSoundUnknown;
    {
        Mutex manager(&s.managerLock);
        s.manager = std::make_unique<dnsound_private::SoundManager>(&soundClock());
        s.engineExists.store(true);
    }
    {
        Mutex load(&s.loadLock);
        s.maxLoads = maxLoads > 0 ? maxLoads : kDefaultMaxLoads;
        s.loadsInFlight.store(0);
        s.pendingStage = s.pendingStream = s.pendingStatic = s.pendingTable = s.pendingAll = 0;
    }
    {
        Mutex queue(&s.queueLock);
        // Copies path, directory and bytes, because the sound thread may read them after start has
        // returned.
        s.startTable.fill(info, callbacks);
        s.addStatus = s.updateStatus = 0;
        s.lastAddRequest = s.lastUpdateRequest = -1;
        resetQueue();
    }
    // Must come before the thread is created: SoundUpdate opens the table only if it finds this
    // status.
    s.status.store(kStatusStarting, std::memory_order_release);
    if (!startThread()) {
        s.status.store(kStatusFailed);
        return kSoundNotRunning;
    }
    // Success means the thread was created. The table may still be refused on that thread, which
    // shows as a failed status.
    return kSoundOk;
}

int DNSound::end() {
    SoundSystem& s = soundSystem();
    const int status = s.status.load();
    // A start that failed may be ended too, so the engine can be started again.
    if (!s.engineExists.load() ||
        (status != kStatusRunning && status != kStatusSuspended && status != kStatusFailed)) {
        return kSoundNotRunning;
    }
    s.runFlag.store(false, std::memory_order_release);
    wakeSoundThread();
    // No engine lock is held here, as the sound thread takes them during its pass and needs them
    // to reach its runFlag test.
    if (s.threadJoinable) {
        dnsound_sdlib::AudioThreadTerminate(s.thread);
        s.threadJoinable = false;
    }
    // Decoding threads report back under the manager lock: wait before taking it.
    if (s.manager) s.manager->waitForDecoding();
    int result = 0;
    {
        Mutex load(&s.loadLock);
        Mutex table(&s.tableLock);
        Mutex queue(&s.queueLock);
        Mutex manager(&s.managerLock);
        s.status.store(kStatusNotStarted, std::memory_order_release);
        if (s.manager) result = s.manager->end();
        s.manager.reset();
        s.engineExists.store(false);
        resetQueue();
        resetInterimDict();
        std::vector<int>().swap(s.loadQueue);
        s.loadQueueCount = 0;
        s.loadsInFlight.store(0);
        s.pendingStage = s.pendingStream = s.pendingStatic = s.pendingTable = s.pendingAll = 0;
        clearNameTables();
        s.tableList.clear();
        s.stageLabelCounts.clear();
        s.labelCount = s.categoryCount = s.masterCount = s.stageCount = 0;
        s.streamLabelCount = s.staticLabelCount = 0;
        s.startTable.clear();
        s.addRecord.clear();
        s.updateRecord.clear();
        s.addStatus = s.updateStatus = 0;
    }
    return result;
}

int DNSound::getSystemStatus() { return soundSystem().status.load(std::memory_order_acquire); }

int DNSound::suspend() {
    return inStatus(kStatusRunning, [](dnsound_private::SoundManager& m) {
        SoundSystem& s = soundSystem();
        m.suspend();
        s.status.store(kStatusSuspended, std::memory_order_release);
        s.suspensionAllowance = kSuspensionAllowanceMs;
        s.threadEndedInSuspension = false;
        // Without this the first look would also charge time from before this suspension.
        s.suspensionLastLook = soundClock().nowMs();
        wakeSoundThread();
    });
}

int DNSound::resume() {
    return inStatus(kStatusSuspended, [](dnsound_private::SoundManager& m) {
        SoundSystem& s = soundSystem();
        s.status.store(kStatusRunning, std::memory_order_release);
        m.resume();
        if (s.threadEndedInSuspension) {
            // The old thread set the mark as its last act under this lock.
            if (s.threadJoinable) dnsound_sdlib::AudioThreadTerminate(s.thread);
            s.threadJoinable = false;
            s.threadEndedInSuspension = false;
            // The manager lock is still held, so the new thread waits at its first look until this
            // action returns.
            startThread();
        }
        wakeSoundThread();
    });
}

int DNSound::beginInterruption() {
    return inStatus(kStatusRunning, [](dnsound_private::SoundManager& m) {
        // The status stays running, unlike in suspend, so requests are still accepted.
        m.beginInterruption();
        wakeSoundThread();
    });
}

int DNSound::endInterruption() {
    return inStatus(kStatusRunning, [](dnsound_private::SoundManager& m) {
        m.endInterruption();
        wakeSoundThread();
    });
}

void DNSound::DebugLog(const char* format, ...) {
    char message[1024] = "";
    if (format) {
        va_list args;
        va_start(args, format);
        // Cuts the text to 1023 characters plus the terminator.
        std::vsnprintf(message, sizeof message, format, args);
        va_end(args);
    }
    // The message goes through %s so that a percent sign in it is not read as a format.
    __android_log_print(ANDROID_LOG_INFO, "DNSound", "%s", message);
}

}  // namespace dnsound
