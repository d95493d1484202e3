#pragma once
// The sound engine's run-time core: the merged sound table with working
// copies, the voices and their limits, fades, ducking, mute and suspension.
// Every call runs on the sound thread or under the engine's manager lock.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sound/common/dnsound_types.h"
#include "sound/common/sound_clock.h"
#include "sound/manager/sound_port.h"
#include "sound/table/sound_table.h"

namespace dnsound_sdlib {
class AudioBridge;
}

namespace dnsound_private {

using dnsound::_SoundCategory_;
using dnsound::_SoundLabel_;
using dnsound::_SoundMaster_;
using dnsound::_SoundParams_;
using dnsound::_SoundStage_;
using dnsound::_stDNSoundCallbackStruct_;
using dnsound::_stDNSoundTableInfo_;
using dnsound::SoundInstanceId;

// Result codes of the manager.
enum ManagerResult {
    kManagerOk = 0,
    kManagerOutOfRange = 1004,
    kManagerWrongState = 1005,
    kManagerTableFailed = 1006,
};

class SoundManager {
public:
    // The most voices a table may ask for (voice indices take 16 bits).
    static constexpr int kMaxVoices = 1024;

    explicit SoundManager(dnsound::SoundClock* clock = nullptr);
    virtual ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // --- lifecycle and tables ---
    int start(const _stDNSoundTableInfo_* info, const _stDNSoundCallbackStruct_* callbacks);
    int end();
    int addTable(const _stDNSoundTableInfo_* info, const _stDNSoundCallbackStruct_* callbacks);
    int updateTable(const _stDNSoundTableInfo_* info);
    int suspend();
    int resume();
    void beginInterruption();
    void endInterruption();
    // Waits for decoding threads; call without the manager lock held.
    void waitForDecoding();

    bool isStarted() const { return started_; }
    bool isRunning() const { return running_; }
    bool isSuspended() const { return suspended_; }
    bool isMute() const { return muted_; }

    // --- loading ---
    int loadLabel(int label, dnsound_sdlib::AudioFinishedFunc finish, bool& alreadyLoaded);
    void loadLabelFinishCallback(int label, int result);
    bool isLoadedLabel(int label);
    int unloadLabel(int label);
    int unloadAll();
    int getCacheMemSize();
    int getNormalMemSize();
    int getLabelLoadType(int label) const;
    int getLabelTableId(int label) const;
    _SoundStage_* getStageInfo(int stage);

    // --- playing ---
    SoundInstanceId play(int label, const _SoundParams_& params);
    int stop(SoundInstanceId id, const _SoundParams_& params);
    int stopLabel(int label, const _SoundParams_& params);
    int stopCategory(int category, const _SoundParams_& params);
    int stopMaster(int master, const _SoundParams_& params);
    int stopAll(const _SoundParams_& params);
    int pause(SoundInstanceId id, bool pause, const _SoundParams_& params);
    int pauseLabel(int label, bool pause, const _SoundParams_& params);
    int pauseCategory(int category, bool pause, const _SoundParams_& params);
    int pauseMaster(int master, bool pause, const _SoundParams_& params);
    int pauseAll(bool pause, const _SoundParams_& params);
    int resetPosition(int label);
    int resetPositionAll();

    // --- queries ---
    int getInstanceStatus(SoundInstanceId id);
    bool isPlaying(SoundInstanceId id) { return getInstanceStatus(id) == kInstancePlaying; }
    bool isPlayingLabel(int label);
    float getInstancePan(SoundInstanceId id) const;
    int getInstancePitch(SoundInstanceId id) const;
    const char* getLabelName(int label) const;
    const char* getCategoryName(int category) const;
    const char* getMasterName(int master) const;
    const char* getStageName(int stage) const;
    int getLabelCount() const { return static_cast<int>(labels_.size()); }
    int getCategoryCount() const { return static_cast<int>(categories_.size()); }
    int getMasterCount() const { return static_cast<int>(masters_.size()); }
    int getStageCount() const { return stageCount_; }
    int getVoiceCount() const { return static_cast<int>(voices_.size()); }
    const _SoundLabel_* getLabelInfo(int label) const;
    const _SoundCategory_* getCategoryInfo(int category) const;
    const SoundPort* getVoice(int index) const;

    // --- volumes, pan, pitch (results: 0, 1004, 1005 or the bridge's) ---
    int setInstanceVolume(SoundInstanceId id, float volume, int time);
    int setLabelVolume(int label, float volume, int time);
    int setCategoryVolume(int category, float volume, int time);
    int setMasterVolume(int master, float volume, int time);
    int setLabelTableVolume(int label, float volume);
    int setCategoryTableVolume(int category, float volume);
    int setMasterTableVolume(int master, float volume);
    float getInstanceVolume(SoundInstanceId id) const;
    float getInstanceTableVolume(SoundInstanceId id) const;
    float getInstanceDefaultVolume(SoundInstanceId id) const;
    float getLabelVolume(int label);
    float getCategoryVolume(int category) const;
    float getMasterVolume(int master) const;
    float getLabelTableVolume(int label) const;
    float getCategoryTableVolume(int category) const;
    float getMasterTableVolume(int master) const;
    float getVolumeFactor(int category, int master) const;
    int setInstancePan(SoundInstanceId id, float pan, int time);
    int setInstancePitch(SoundInstanceId id, int cents, int time);
    int duckingEnd(int label, int time);
    int setMute(bool mute);

    // The tick: advances every fade and applies their end actions.
    void update();
    // Something the tick advances is under way: a voice sounds or waits to
    // start, a fade or a duck runs, a player is to be released. While false,
    // ticks change nothing.
    bool needsTick();
    // A label's file is being decoded (its end calls the load's finish callback).
    bool isDecoding();

private:
    struct TableSlot {
        int tableId = -1;
        bool hasDirectory = false;
        std::string directory;
        bool hasCallbacks = false;
        _stDNSoundCallbackStruct_ callbacks{};
    };

    // --- tables (sound_manager.cpp) ---
    void rebuildCopies();
    int claimTableSlot();
    void fillTableSlot(TableSlot& slot, const _stDNSoundTableInfo_* info,
                       const _stDNSoundCallbackStruct_* callbacks);
    int getTableIdIndex(int label) const;
    void releaseAll();

    // --- walking the voices (sound_manager_voices.cpp) ---
    // What a by-label, by-category, by-master or every-voice operation addresses.
    enum class VoiceGroup { Label, Category, Master, All };
    int groupCount(VoiceGroup group) const;
    // 1005 when not running, 1004 when `index` names no label (category,
    // master) of ours, else 0. Every by-group operation checks this first.
    int checkGroup(VoiceGroup group, int index) const;
    static bool isVoiceOf(const SoundPort* voice, VoiceGroup group, int index);
    // The oldest in-use voice of the group's member `index` (any voice for
    // All) for which pred(voice) holds, or null. The one walk of the in-use
    // list by group: pred may stop, pause or re-level a voice, never unlink one.
    template <class Pred>
    SoundPort* firstVoiceOf(VoiceGroup group, int index, Pred pred) const;
    // fn(voice) for every in-use voice of the member, oldest first.
    template <class Fn>
    void forEachVoiceOf(VoiceGroup group, int index, Fn fn) const;

    // --- voices (sound_manager_voices.cpp) ---
    void createInstanceId(int label, SoundPort* voice);
    SoundPort* portControll(int label, bool& reserve);
    void controllStopInstance();
    bool controllLabelMaxPlaybacks(int label);
    bool controllSingleGroup(int label);
    enum class CategoryDecision { Proceed, Refuse, UseVoice };
    CategoryDecision controllCategoryMaxPlaybacks(int label, bool& reserve, SoundPort*& voice);
    SoundPort* orderPortAndGetNextPort(SoundPort* voice);
    void appendInUse(SoundPort* voice);
    void unlinkInUse(SoundPort* voice);
    void moveToInUseEnd(SoundPort* voice);
    void cutVoice(SoundPort* voice);
    void stopWithFadeOrCut(SoundPort* voice);
    bool hasFreeVoice() const { return freeHead_ != nullptr; }
    SoundPort* voiceOfId(SoundInstanceId id) const;
    int labelOfId(SoundInstanceId id, const SoundPort* voice) const;
    void savePosition(SoundPort* voice);

    // --- playing (sound_manager_play.cpp) ---
    SoundInstanceId playReserve(int label, SoundPort* voice, const _SoundParams_& params);
    SoundInstanceId playSetDucking(int label, SoundPort* voice, const _SoundParams_& params);
    void setPlayVolume(int label, SoundPort* voice, const _SoundParams_& params,
                       dnsound_sdlib::_AudioParams_& audio);
    void setPlayPan(int label, SoundPort* voice, const _SoundParams_& params,
                    dnsound_sdlib::_AudioParams_& audio);
    void setPlayPitch(int label, SoundPort* voice, const _SoundParams_& params,
                      dnsound_sdlib::_AudioParams_& audio);
    // Starts the pending label on the voice (reserved or ducked play).
    void startPendingLabel(SoundPort* voice);
    // The full forms of the by-label, by-category, by-master and all stops and pauses.
    int stopVoicesOf(VoiceGroup group, int index, const _SoundParams_& params);
    int pauseVoicesOf(VoiceGroup group, int index, bool pause, const _SoundParams_& params);
    // A voice whose sound waits to start (a reserved or ducked play) holds or
    // releases that start instead of pausing; true when it was such a voice.
    bool pauseDelayedStart(SoundPort* voice, bool pause);
    // The two halves of pause() once its checks have passed; each returns
    // pause()'s result.
    int pauseVoice(SoundPort* voice, const _SoundLabel_* label, const _SoundParams_& params);
    int unpauseVoice(SoundPort* voice, const _SoundLabel_* label, const _SoundParams_& params);

    // --- volumes (sound_manager_volume.cpp) ---
    float levelOf(const SoundPort* voice, float labelTableVolume) const;
    int applyLevel(SoundPort* voice);
    int applyLevelWithLabelTable(SoundPort* voice);
    // The run-time volume fields of a category or a master (not of a label).
    struct GroupLevels {
        float& volume;
        float& tableVolume;
        float defaultVolume;
        _FadeInfo_& fade;
    };
    GroupLevels levelsOf(VoiceGroup group, int index);
    bool heldWhileMuted(VoiceGroup group) const;
    // The full forms of the category and master volume setters.
    int setGroupVolume(VoiceGroup group, int index, float volume, int time);
    int setGroupTableVolume(VoiceGroup group, int index, float volume);
    // Store a category's or master's volume and apply it (a category's not
    // while muted). The tick lands its fades through this, so a fade that
    // ends while the engine is suspended still reaches its target.
    void storeGroupVolume(VoiceGroup group, int index, float volume);

    // --- tick and suspension (sound_manager_update.cpp) ---
    void advanceVolumeFades(VoiceGroup group, double dt);
    void updateVoice(SoundPort* voice, double dt);
    void endVoiceFade(SoundPort* voice, _FadeInfo_& fade, bool volume);
    void suspendOnPause();
    void resumeOffPause();
    void startDuckRelease(int category, float releaseTime);
    // A ducking instance leaving its voice (ended, recycled, cut or replaced)
    // releases the duck it still owes, whatever becomes of the voice.
    void releaseDuckOfLeavingInstance(SoundPort* voice);

    dnsound::SoundClock* clock_;
    std::unique_ptr<dnsound_sdlib::AudioBridge> bridge_;
    std::unique_ptr<dnsound::SoundTable> table_;
    std::vector<_SoundMaster_> masters_;
    std::vector<_SoundCategory_> categories_;
    std::vector<_SoundLabel_> labels_;
    int stageCount_ = 0;
    bool started_ = false;
    bool running_ = false;
    bool suspended_ = false;
    bool muted_ = false;
    std::vector<SoundPort> voices_;
    SoundPort* freeHead_ = nullptr;
    SoundPort* inUseHead_ = nullptr;  // oldest
    SoundPort* inUseTail_ = nullptr;
    std::vector<_FadeInfo_> masterFades_;
    std::vector<_FadeInfo_> categoryFades_;
    std::vector<_FadeInfo_> duckFades_;
    std::uint16_t serial_ = 0;
    double lastTick_ = 0.0;
    std::vector<TableSlot> tableSlots_;
    std::mutex sizeMutex_;  // only ever taken alone
    long long cacheMemSize_ = 0;
    long long normalMemSize_ = 0;
};

template <class Pred>
SoundPort* SoundManager::firstVoiceOf(VoiceGroup group, int index, Pred pred) const {
    for (SoundPort* v = inUseHead_; v; v = v->next) {
        if (isVoiceOf(v, group, index) && pred(v)) return v;
    }
    return nullptr;
}

template <class Fn>
void SoundManager::forEachVoiceOf(VoiceGroup group, int index, Fn fn) const {
    firstVoiceOf(group, index, [&fn](SoundPort* v) {
        fn(v);
        return false;
    });
}

}  // namespace dnsound_private
