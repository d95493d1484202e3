// Lifecycle, tables and name lookups of the sound manager.

#include "sound/manager/sound_manager.h"

#include <algorithm>

#include "sound/platform/audio_bridge.h"

namespace dnsound_private {

namespace {

// Reads a table from its path, else from memory; 1004 when it names neither.
int readTable(dnsound::SoundTable& table, const _stDNSoundTableInfo_* info) {
    if (!info) return kManagerOutOfRange;
    int result;
    if (info->path) {
        result = table.load(info->path, info->tableId);
    } else if (info->data) {
        result = table.loadData(info->data, info->size, info->tableId);
    } else {
        return kManagerOutOfRange;
    }
    // The loader's own error code ends here; callers see 1006 for each kind of failed read.
    return result == dnsound::kTableOk ? kManagerOk : kManagerTableFailed;
}

_FadeInfo_ idleFade() { return _FadeInfo_{false, 0.0f, 0.0f, 0.0f, kFadeEndNothing}; }

}  // namespace

// The sign of step decides on which side the target counts as reached. From 1 to 0 over 500 ms the
// step is -0.002, so a dt of 100 brings current to 0.8. A step of 0, where start and target are
// equal, ends on the first call.
bool updateFade(_FadeInfo_& fade, double dt) {
    fade.current = fade.current + static_cast<float>(static_cast<double>(fade.step) * dt);
    bool ended = fade.step < 0.0f ? fade.current <= fade.target : fade.current >= fade.target;
    if (ended) {
        // A long tick can overshoot, so the value is set to exactly the target.
        fade.current = fade.target;
        fade.active = false;
    }
    return ended;
}

// The clock is borrowed, not owned: one passed in must outlive the manager. Null selects the
// shared monotonic clock.
SoundManager::SoundManager(dnsound::SoundClock* clock)
    : clock_(clock ? clock : &dnsound::monotonicSoundClock()) {}

SoundManager::~SoundManager() {
    if (started_) end();
}

// Copies the directory text and the callback struct, so the caller's info need not outlive the
// call. hasDirectory keeps a null directory distinct from an empty one.
void SoundManager::fillTableSlot(TableSlot& slot, const _stDNSoundTableInfo_* info,
                                 const _stDNSoundCallbackStruct_* callbacks) {
    slot.tableId = info->tableId;
    slot.hasDirectory = info->directory != nullptr;
    slot.directory = info->directory ? info->directory : "";
    slot.hasCallbacks = callbacks != nullptr;
    slot.callbacks = callbacks ? *callbacks : _stDNSoundCallbackStruct_{};
}

// A tableId of -1 marks a free slot, and the claim holds only once fillTableSlot has stored
// another id. When none is free the list grows by two and the first new one is returned: 2 slots
// become 4, and the result is 2. Growing may move the slots, so references to them must not be
// kept across this call.
int SoundManager::claimTableSlot() {
    for (std::size_t i = 0; i < tableSlots_.size(); ++i) {
        if (tableSlots_[i].tableId == -1) return static_cast<int>(i);
    }
    tableSlots_.resize(tableSlots_.size() + 2);
    return static_cast<int>(tableSlots_.size()) - 2;
}

// Goes from the label to its table id and from there to the slot, giving -1 for a bad label or an
// unknown id. If two slots share an id, the first one wins.
int SoundManager::getTableIdIndex(int label) const {
    if (label < 0 || label >= getLabelCount()) return -1;
    const int id = labels_[static_cast<std::size_t>(label)].tableId;
    for (std::size_t i = 0; i < tableSlots_.size(); ++i) {
        if (tableSlots_[i].tableId == id) return static_cast<int>(i);
    }
    return -1;
}

// Overwrites the working copies with the table's values, so run-time changes that must survive
// have to be saved first, as addTable does. The resizes come before the copies because the count
// getters used below return the vectors' sizes. Stages get no copy, only a count.
void SoundManager::rebuildCopies() {
    masters_.resize(static_cast<std::size_t>(table_->getMasterCount()));
    categories_.resize(static_cast<std::size_t>(table_->getCategoryCount()));
    labels_.resize(static_cast<std::size_t>(table_->getLabelCount()));
    table_->copyMaster(masters_.data(), getMasterCount(), 0);
    table_->copyCategory(categories_.data(), getCategoryCount(), 0);
    table_->copyLabel(labels_.data(), getLabelCount(), 0);
    stageCount_ = table_->getStageCount();
}

int SoundManager::start(const _stDNSoundTableInfo_* info, const _stDNSoundCallbackStruct_* callbacks) {
    if (started_) return kManagerWrongState;
    if (!info || (!info->path && !info->data)) return kManagerOutOfRange;
    tableSlots_.assign(2, TableSlot{});
    fillTableSlot(tableSlots_[0], info, callbacks);
    table_ = std::make_unique<dnsound::SoundTable>();
    int result = readTable(*table_, info);
    if (result != kManagerOk) {
        // started_ is still false here, so after this cleanup start can be called again.
        releaseAll();
        return result;
    }
    rebuildCopies();
    masterFades_.assign(masters_.size(), idleFade());
    categoryFades_.assign(categories_.size(), idleFade());
    duckFades_.assign(categories_.size(), idleFade());
    serial_ = 0;

    // A table may ask for no voices (then nothing plays) but not for more than
    // a voice index can name.
    const int voiceCount = std::clamp(table_->getVoiceCount(), 0, kMaxVoices);
    voices_.assign(static_cast<std::size_t>(voiceCount), SoundPort{});
    freeHead_ = inUseHead_ = inUseTail_ = nullptr;
    // Runs backwards and pushes each voice at the head, so the free list begins with voice 0. The
    // links point into voices_, which must therefore not be resized while the lists are in use.
    for (int i = voiceCount - 1; i >= 0; --i) {
        SoundPort& v = voices_[static_cast<std::size_t>(i)];
        v.index = i;
        v.label = v.category = v.master = -1;
        v.volumeFade = v.panFade = v.pitchFade = idleFade();
        v.volume = v.savedVolume = 1.0f;
        v.tableVolume = 1.0f;
        v.pendingLabel = -1;
        dnsound::initSoundParamsDefaults(&v.pendingParams);
        v.next = freeHead_;
        freeHead_ = &v;
    }
    {
        std::lock_guard<std::mutex> lock(sizeMutex_);
        cacheMemSize_ = normalMemSize_ = 0;
    }
    muted_ = false;
    suspended_ = false;
    started_ = running_ = true;
    bridge_ = std::make_unique<dnsound_sdlib::AudioBridge>();
    result = bridge_->start(voiceCount, getLabelCount());
    // The state flags and the bridge are already set, so the full end() is needed to undo them;
    // releaseAll alone would leave both behind.
    if (result != 0) {
        end();
        return result;
    }
    lastTick_ = clock_->nowMs();
    return kManagerOk;
}

void SoundManager::releaseAll() {
    masters_.clear();
    categories_.clear();
    labels_.clear();
    stageCount_ = 0;
    if (table_) table_->unload();
    table_.reset();
    masterFades_.clear();
    categoryFades_.clear();
    duckFades_.clear();
    voices_.clear();
    freeHead_ = inUseHead_ = inUseTail_ = nullptr;
    tableSlots_.clear();
}

// The order matters: decoding threads finish first, then the labels are unloaded while the bridge
// still exists, and only then is it shut down. Without a bridge it just clears the state, so it
// can also be called before start or twice.
int SoundManager::end() {
    if (bridge_) {
        bridge_->waitForDecoding();
        unloadAll();
        bridge_->terminate();
        bridge_.reset();
    }
    releaseAll();
    started_ = running_ = suspended_ = false;
    return kManagerOk;
}

void SoundManager::waitForDecoding() {
    if (bridge_) bridge_->waitForDecoding();
}

int SoundManager::addTable(const _stDNSoundTableInfo_* info, const _stDNSoundCallbackStruct_* callbacks) {
    if (!started_ || !info) return kManagerWrongState;
    int slot = claimTableSlot();
    fillTableSlot(tableSlots_[static_cast<std::size_t>(slot)], info, callbacks);
    // Read into a table of its own, so a failed read leaves the merged table and its copies
    // unchanged.
    dnsound::SoundTable added;
    if (readTable(added, info) != kManagerOk) return kManagerTableFailed;

    // rebuildCopies would reset these run-time volumes to the table's. They are restored by index,
    // so with 3 masters before and 4 after, the first three get theirs back and the fourth keeps
    // its table volume.
    std::vector<float> masterVolumes, categoryVolumes;
    for (const auto& m : masters_) masterVolumes.push_back(m.volume);
    for (const auto& c : categories_) categoryVolumes.push_back(c.volume);
    const int labelsBefore = getLabelCount();

    dnsound::SoundTable::MergeCounts counts = table_->merge(added);
    rebuildCopies();
    for (std::size_t i = 0; i < masterVolumes.size() && i < masters_.size(); ++i) {
        masters_[i].volume = masterVolumes[i];
    }
    for (std::size_t i = 0; i < categoryVolumes.size() && i < categories_.size(); ++i) {
        categories_[i].volume = categoryVolumes[i];
    }
    // Resizing keeps fades already running and gives just the new entries an idle one.
    if (counts.masters > 0) masterFades_.resize(masters_.size(), idleFade());
    if (counts.categories > 0) {
        categoryFades_.resize(categories_.size(), idleFade());
        duckFades_.resize(categories_.size(), idleFade());
    }
    // The bridge is told only how many labels the merge added: 10 before and 14 after gives 4.
    if (bridge_) bridge_->addAudio(getLabelCount() - labelsBefore);
    return kManagerOk;
}

int SoundManager::updateTable(const _stDNSoundTableInfo_* info) {
    if (!started_ || !info) return kManagerWrongState;
    dnsound::SoundTable update;
    if (readTable(update, info) != kManagerOk) return kManagerTableFailed;
    table_->update(update);
    rebuildCopies();
    return kManagerOk;
}

void SoundManager::beginInterruption() {
    if (bridge_) bridge_->beginInterruption();
}

void SoundManager::endInterruption() {
    if (bridge_) bridge_->endInterruption();
}

// The pointer leads into labels_, so it must not be kept across addTable, updateTable or end,
// which rebuild or clear that vector.
const _SoundLabel_* SoundManager::getLabelInfo(int label) const {
    if (label < 0 || label >= getLabelCount()) return nullptr;
    return &labels_[static_cast<std::size_t>(label)];
}

const _SoundCategory_* SoundManager::getCategoryInfo(int category) const {
    if (category < 0 || category >= getCategoryCount()) return nullptr;
    return &categories_[static_cast<std::size_t>(category)];
}

const SoundPort* SoundManager::getVoice(int index) const {
    if (index < 0 || index >= getVoiceCount()) return nullptr;
    return &voices_[static_cast<std::size_t>(index)];
}

const char* SoundManager::getLabelName(int label) const {
    const _SoundLabel_* l = getLabelInfo(label);
    return l ? l->name : nullptr;
}

const char* SoundManager::getCategoryName(int category) const {
    if (category < 0 || category >= getCategoryCount()) return nullptr;
    return categories_[static_cast<std::size_t>(category)].name;
}

const char* SoundManager::getMasterName(int master) const {
    if (master < 0 || master >= getMasterCount()) return nullptr;
    return masters_[static_cast<std::size_t>(master)].name;
}

const char* SoundManager::getStageName(int stage) const {
    if (!table_ || stage < 0 || stage >= stageCount_) return nullptr;
    return table_->getStage(stage)->name;
}

// Hands out the table's own record rather than a copy, so a caller's change to it stays in the
// table.
_SoundStage_* SoundManager::getStageInfo(int stage) {
    if (!table_ || stage < 0 || stage >= stageCount_) return nullptr;
    return table_->getStage(stage);
}

int SoundManager::getLabelLoadType(int label) const {
    const _SoundLabel_* l = getLabelInfo(label);
    return l ? l->loadType : -1;
}

int SoundManager::getLabelTableId(int label) const {
    const _SoundLabel_* l = getLabelInfo(label);
    return l ? l->tableId : -1;
}

}  // namespace dnsound_private
