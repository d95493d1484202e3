#pragma once
// The sound engine's public interface. Any thread may call it: requests that
// change what is heard are queued and run on the sound thread at its next
// tick (about every 33 ms); queries run at once.

#include "sound/common/dnsound_types.h"
#include "sound/common/sound_clock.h"

namespace dnsound {

// Result codes of the public interface (the manager's pass through).
//
// A request that changes what is heard is queued; at most 64 fit between two
// ticks. When this tick's pool is full the request is dropped: play answers
// with the handle 0, as for any play that gets no handle, and every other
// queued request (stop, pause, volumes, pan, pitch, mute, tables, bulk loads,
// ducking, positions) answers kSoundQueueFull, the answer a full load queue
// gives: nothing was done, the same request may be made again after a tick.
enum SoundResult {
    kSoundOk = 0,             // for queued requests: accepted, not yet run
    kSoundUnknown = 1004,     // unknown name or index
    kSoundNotRunning = 1005,  // engine not running (status not 2) or not created
    kSoundTableFailed = 1006,
    kSoundQueueFull = 1009,  // the load queue, or this tick's command pool, is full
};

// System status.
enum SoundSystemStatus {
    kStatusNotStarted = 0,
    kStatusStarting = 1,
    kStatusRunning = 2,
    kStatusSuspended = 3,
    kStatusFailed = 1000,
};

class DNSound {
public:
    // --- system ---
    // maxLoads > 0 sets how many labels may decode at once (default 5).
    static int start(const _stDNSoundTableInfo_* info, const _stDNSoundCallbackStruct_* callbacks,
                     int maxLoads);
    static int end();
    static int getSystemStatus();
    static int suspend();
    static int resume();
    static int beginInterruption();
    static int endInterruption();
    // The clock the engine measures time on; only taken while not started.
    // Null restores the monotonic clock.
    static void setClock(SoundClock* clock);

    // --- tables ---
    static int addTable(const _stDNSoundTableInfo_* info, const _stDNSoundCallbackStruct_* callbacks,
                        int requestId);
    static int updateTable(const _stDNSoundTableInfo_* info, int requestId);
    static int getAddTableStatus(int requestId);
    static int getUpdateTableStatus(int requestId);

    // --- loading ---
    static int loadLabel(int label);
    static int loadLabel(const char* name);
    static int unloadLabel(int label);
    static int unloadLabel(const char* name);
    static bool isLoadedLabel(int label);
    static bool isLoadedLabel(const char* name);
    static int loadAll();
    static int loadStage(int stage);
    static int loadStage(const char* name);
    static int unloadStage(int stage);
    static int unloadStage(const char* name);
    static int loadStreamLabel();
    static int loadStaticMemoryLabel();
    static int loadTable(int tableId);
    static int unloadTable(int tableId);
    static int unloadAll();
    static int cleanCache();
    static int getLoadWaitLabelNum();
    static int getCacheMemSize();
    static int getNormalMemSize();

    // --- playing ---
    static void initSoundParams(_SoundParams_* params);
    // The new handle, 0 when none could be given.
    static int play(int label, const _SoundParams_* params);
    static int play(const char* name, const _SoundParams_* params);
    static int stop(int handle, const _SoundParams_* params);
    static int pause(int handle, bool pause, const _SoundParams_* params);
    static int stopLabel(int label, const _SoundParams_* params);
    static int stopLabel(const char* name, const _SoundParams_* params);
    static int pauseLabel(int label, bool pause, const _SoundParams_* params);
    static int pauseLabel(const char* name, bool pause, const _SoundParams_* params);
    static int stopCategory(int category, const _SoundParams_* params);
    static int stopCategory(const char* name, const _SoundParams_* params);
    static int pauseCategory(int category, bool pause, const _SoundParams_* params);
    static int pauseCategory(const char* name, bool pause, const _SoundParams_* params);
    static int stopMaster(int master, const _SoundParams_* params);
    static int stopMaster(const char* name, const _SoundParams_* params);
    static int pauseMaster(int master, bool pause, const _SoundParams_* params);
    static int pauseMaster(const char* name, bool pause, const _SoundParams_* params);
    static int stopAll(const _SoundParams_* params);
    static int pauseAll(bool pause, const _SoundParams_* params);
    static int duckingEnd(int label, int time);
    static int duckingEnd(const char* name, int time);
    static int resetPlayStartPosition(int label);
    static int resetPlayStartPosition(const char* name);
    static int resetAllPlayStartPosition();
    static bool isPlaying(int handle);
    static int getInstanceStatus(int handle);
    static bool isPlayingLabel(int label);
    static bool isPlayingLabel(const char* name);

    // --- volumes, pan, pitch, mute (times in ms) ---
    static int setInstanceVolume(int handle, float volume, int time);
    static int setLabelVolume(int label, float volume, int time);
    static int setLabelVolume(const char* name, float volume, int time);
    static int setCategoryVolume(int category, float volume, int time);
    static int setCategoryVolume(const char* name, float volume, int time);
    static int setMasterVolume(int master, float volume, int time);
    static int setMasterVolume(const char* name, float volume, int time);
    static int setInstancePan(int handle, float pan, int time);
    static int setInstancePitch(int handle, int cents, int time);
    static int setMute(bool mute);
    static int setLabelTableVolume(int label, float volume);
    static int setLabelTableVolume(const char* name, float volume);
    static int setCategoryTableVolume(int category, float volume);
    static int setCategoryTableVolume(const char* name, float volume);
    static int setMasterTableVolume(int master, float volume);
    static int setMasterTableVolume(const char* name, float volume);

    // Index forms answer 0.0 when not running; name forms 1005.0, or 1004.0
    // for an unknown name.
    static float getLabelVolume(int label);
    static float getLabelVolume(const char* name);
    static float getLabelTableVolume(int label);
    static float getLabelTableVolume(const char* name);
    static float getCategoryVolume(int category);
    static float getCategoryVolume(const char* name);
    static float getCategoryTableVolume(int category);
    static float getCategoryTableVolume(const char* name);
    static float getMasterVolume(int master);
    static float getMasterVolume(const char* name);
    static float getMasterTableVolume(int master);
    static float getMasterTableVolume(const char* name);
    static float getInstanceVolume(int handle);
    static float getInstanceTableVolume(int handle);
    static float getInstanceDefaultVolume(int handle);
    static float getInstancePan(int handle);
    static int getInstancePitch(int handle);
    static bool isMute();

    // --- names ---
    static int getLabelNum();
    static int getCategoryNum();
    static int getMasterNum();
    static int getStageNum();
    static const char* getLabelName(int label);
    static const char* getCategoryName(int category);
    static const char* getMasterName(int master);
    static const char* getStageName(int stage);
    static int getLabelID(const char* name);
    static int getCategoryID(const char* name);
    static int getMasterID(const char* name);
    static int getStageID(const char* name);

    // The engine's debug log: info priority, tag "DNSound".
    static void DebugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
};

}  // namespace dnsound
