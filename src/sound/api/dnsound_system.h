#pragma once
// The engine's private state behind DNSound: status, locks, the sound thread,
// the double-buffered command queue, the interim dictionary, the load queue,
// the counters and the name tables. Not for use outside sound/api.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sound/api/dnsound.h"
#include "sound/common/sound_wake.h"
#include "sound/manager/sound_manager.h"
#include "sound/platform/audio_thread.h"
#include "sound/table/audio_hash_table.h"

namespace dnsound {

constexpr int kPoolSize = 64;
constexpr int kDictSize = 64;
constexpr int kDefaultMaxLoads = 5;
constexpr int kTickMs = 33;
constexpr double kSuspensionAllowanceMs = 2000.0;

enum CommandType {
    kCmdNone = 0,
    kCmdPlay = 1,
    kCmdStop = 2,
    kCmdStopLabel = 3,
    kCmdStopCategory = 4,
    kCmdStopMaster = 5,
    kCmdStopAll = 6,
    kCmdPause = 7,
    kCmdPauseLabel = 8,
    kCmdPauseCategory = 9,
    kCmdPauseMaster = 10,
    kCmdPauseAll = 11,
    kCmdInstanceVolume = 12,
    kCmdLabelVolume = 13,
    kCmdCategoryVolume = 14,
    kCmdMasterVolume = 15,
    kCmdInstancePan = 16,
    kCmdInstancePitch = 17,
    kCmdMute = 18,
    kCmdAddTable = 19,
    kCmdUpdateTable = 20,
    kCmdLoadStage = 21,
    kCmdLoadStream = 22,
    kCmdLoadStaticMemory = 23,
    kCmdLoadTable = 24,
    kCmdLoadAll = 25,
    kCmdLabelTableVolume = 26,
    kCmdCategoryTableVolume = 27,
    kCmdMasterTableVolume = 28,
    kCmdDuckingEnd = 29,
    kCmdResetPosition = 30,
    kCmdResetPositionAll = 31,
};

struct SoundCommand {
    int type;
    int target;
    std::int16_t entrySlot;  // interim dictionary entry (play only), -1 = none
    bool flag;               // pause / mute
    int handle;
    _SoundParams_ params;
    SoundCommand* next;
};

struct CommandPool {
    SoundCommand records[kPoolSize];
    SoundCommand* freeHead;
    SoundCommand* pendingHead;
    SoundCommand* pendingTail;
};

struct InterimEntry {
    int slot;
    std::uint16_t serial;
    int handle;
    SoundInstanceId instanceId;  // 0 until the play has run
    bool failed;
    bool pending;
    bool inUse;
    InterimEntry* next;
    InterimEntry* prev;
};

// A table waiting for the sound thread, with its own copies of the caller's data.
struct PendingTable {
    bool set = false;
    _stDNSoundTableInfo_ info{};
    std::string path;
    std::string directory;
    std::vector<unsigned char> data;
    bool hasCallbacks = false;
    _stDNSoundCallbackStruct_ callbacks{};

    void fill(const _stDNSoundTableInfo_* from, const _stDNSoundCallbackStruct_* cb);
    void clear();
};

// Scoped holder of one of the engine's locks.
class Mutex {
public:
    explicit Mutex(dnsound_sdlib::AudioMutex* m) : m_(m) { dnsound_sdlib::AudioMutexLock(m_); }
    ~Mutex() { dnsound_sdlib::AudioMutexUnlock(m_); }
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

private:
    dnsound_sdlib::AudioMutex* m_;
};

struct SoundSystem {
    std::atomic<int> status{kStatusNotStarted};
    std::atomic<bool> runFlag{false};
    SoundClock* clock = nullptr;
    // Posted by every request that gives the sound thread work.
    SoundWake wake;

    // Made once for the life of the process: a caller may reach for a lock
    // while the engine is being ended, and must find it valid.
    dnsound_sdlib::AudioMutex tableLock = PTHREAD_MUTEX_INITIALIZER;
    dnsound_sdlib::AudioMutex loadLock = PTHREAD_MUTEX_INITIALIZER;
    dnsound_sdlib::AudioMutex queueLock = PTHREAD_MUTEX_INITIALIZER;
    dnsound_sdlib::AudioMutex managerLock = PTHREAD_MUTEX_INITIALIZER;

    // Guarded by managerLock (written also by start/end before/after the thread).
    std::unique_ptr<dnsound_private::SoundManager> manager;
    std::atomic<bool> engineExists{false};
    dnsound_sdlib::AudioThread thread{};
    bool threadJoinable = false;
    double suspensionAllowance = 0.0;      // ms, managerLock
    double suspensionLastLook = 0.0;       // ms, managerLock
    bool threadEndedInSuspension = false;  // managerLock

    // Queue (queueLock).
    CommandPool pools[2];
    int bufferIndex = 0;

    // Interim dictionary (managerLock).
    InterimEntry dict[kDictSize];
    InterimEntry* dictFreeHead = nullptr;
    InterimEntry* dictUseHead = nullptr;
    InterimEntry* dictUseTail = nullptr;
    std::uint16_t handleSerial = 0;

    // Load queue (loadLock).
    std::vector<int> loadQueue;  // capacity = label count
    int loadQueueCount = 0;
    std::atomic<int> loadsInFlight{0};
    int maxLoads = kDefaultMaxLoads;
    std::atomic<int> pendingStage{0}, pendingStream{0}, pendingStatic{0}, pendingTable{0}, pendingAll{0};

    // Counters.
    std::atomic<int> labelCount{0}, categoryCount{0}, masterCount{0}, stageCount{0};
    std::atomic<int> streamLabelCount{0}, staticLabelCount{0};
    std::vector<int> stageLabelCounts;           // tableLock
    std::vector<std::pair<int, int>> tableList;  // (table id, labels), tableLock

    // Name tables (tableLock).
    std::unique_ptr<AudioHashTable> labelNames, categoryNames, masterNames, stageNames;

    // Pending table records (queueLock to fill; the sound thread consumes).
    PendingTable startTable;
    PendingTable addRecord;
    PendingTable updateRecord;
    int lastAddRequest = -1;
    int lastUpdateRequest = -1;
    int addStatus = 0;  // 0 none, 1 queued, 2 executed
    int updateStatus = 0;
};

SoundSystem& soundSystem();
SoundClock& soundClock();

// Ends the sound thread's idle wait; call after the state it must see has
// changed (any lock may be held: the wake's own lock is taken alone).
void wakeSoundThread();

// The engine exists and its status is 2 (running): what every request checks
// first. Plain reads of words the other threads write.
bool engineRunning();

// Runs query(manager) under the manager lock and returns what it returns, or
// `fallback` when no manager exists. Call without the manager lock held.
template <class T, class Query>
T withManager(T fallback, Query query) {
    SoundSystem& s = soundSystem();
    Mutex manager(&s.managerLock);
    return s.manager ? query(*s.manager) : fallback;
}

// The same for an action without a result: nothing happens without a manager.
template <class Action>
void withManager(Action action) {
    SoundSystem& s = soundSystem();
    Mutex manager(&s.managerLock);
    if (s.manager) action(*s.manager);
}

// The name form of a request, given the index its name was looked up to
// (-1: unknown): 1005 when not running, 1004 for an unknown name, else the
// index form's result.
template <class IndexForm>
int byName(int index, IndexForm indexForm) {
    if (!engineRunning()) return kSoundNotRunning;
    return index < 0 ? kSoundUnknown : indexForm(index);
}

// withManager for a request: `fallback` also when the engine is not running.
template <class T, class Query>
T onRunningManager(T fallback, Query query) {
    return engineRunning() ? withManager(fallback, query) : fallback;
}

// Queueing (dnsound_queue.cpp). Returns 0, 1005, or 1009 when the pool is full.
int queueCommand(int type, int target, bool flag, int handle, const _SoundParams_* params);
void resetQueue();
void resetInterimDict();
InterimEntry* GetSoundInterimDict();  // managerLock held
void OrderInterimDict();              // managerLock held
// The next OrderInterimDict would give an entry back (managerLock held).
bool interimDictHasRelease();
// A command waits in either pool (queueLock held).
bool commandsQueued();
// The dictionary entry a handle points at (not checked against the handle),
// or null when its slot is out of range (managerLock held).
InterimEntry* entryOfHandle(int handle);
// The instance a handle names now, or 0 (managerLock held).
SoundInstanceId instanceOfHandle(int handle);
// Runs the commands of one pool, oldest first (sound thread).
void runPool(CommandPool& pool);

// Loading (dnsound_loading.cpp).
void LoadLabelExec();
void LoadLabelFinish(int label, int result);
// Appends to the load queue; false when full (loadLock held).
bool appendLoad(int label);
void resizeLoadQueue(int capacity);  // loadLock held

// Names and counters (dnsound_names.cpp); tableLock and managerLock held.
void rebuildLabelNames();
void rebuildCategoryNames();
void rebuildMasterNames();
void rebuildStageNames();
void countLoadTypes();
void recordTableLabels(int tableId);
void clearNameTables();

}  // namespace dnsound

// The command functions, run on the sound thread.
extern "C" {
void PlayCommand(dnsound::SoundCommand* command);
void StopCommand(dnsound::SoundCommand* command);
void PauseCommand(dnsound::SoundCommand* command);
void SetVolumeCommand(dnsound::SoundCommand* command);
void SetPanCommand(dnsound::SoundCommand* command);
void SetPitchCommand(dnsound::SoundCommand* command);
void MuteCommand(dnsound::SoundCommand* command);
void AddTableCommand(dnsound::SoundCommand* command);
void UpdateTableCommand(dnsound::SoundCommand* command);
void LoadStageCommand(dnsound::SoundCommand* command);
void LoadStreamLabelCommand(dnsound::SoundCommand* command);
void LoadStaticMemoryLabelCommand(dnsound::SoundCommand* command);
void LoadTableCommand(dnsound::SoundCommand* command);
void LoadAll(dnsound::SoundCommand* command);
void DuckingEndCommand(dnsound::SoundCommand* command);
void ResetPositionCommand(dnsound::SoundCommand* command);
}
