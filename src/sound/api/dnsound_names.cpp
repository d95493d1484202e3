// Name tables and counters of the public interface.

#include "sound/api/dnsound_system.h"

namespace dnsound {

namespace {

template <class NameOf>
std::unique_ptr<AudioHashTable> buildNames(int count, NameOf nameOf) {
    // Asks for twice as many places as there are names, so 100 labels request 200. A name used
    // twice resolves to its lowest index.
    auto names = std::make_unique<AudioHashTable>(2 * count);
    for (int i = 0; i < count; ++i) names->setValue(nameOf(i), i);  // first index stays
    return names;
}

// Takes a pointer to the member so that one function serves all four tables. The negative answer
// covers a null name, an engine that isn't running and a table not built yet.
int lookUp(const std::unique_ptr<AudioHashTable> SoundSystem::*table, const char* name) {
    SoundSystem& s = soundSystem();
    if (!name || !engineRunning()) return -1;
    // Table requests replace these tables under the same lock. managerLock isn't needed, because
    // the lookup never touches the manager.
    Mutex lock(&s.tableLock);
    const auto& names = s.*table;
    return names ? names->getValue(name) : -1;
}

template <class F>
const char* nameFromManager(F query) {
    // Answers null when there is no manager.
    return withManager<const char*>(nullptr, query);
}

}  // namespace

// The manager is used without a check here and in the other rebuild functions, so callers must
// have one and hold tableLock and managerLock, as AddTableCommand does. The new table is complete
// before it replaces the old one.
void rebuildLabelNames() {
    SoundSystem& s = soundSystem();
    auto& m = *s.manager;
    s.labelNames = buildNames(m.getLabelCount(), [&](int i) { return m.getLabelName(i); });
}

void rebuildCategoryNames() {
    SoundSystem& s = soundSystem();
    auto& m = *s.manager;
    s.categoryNames = buildNames(m.getCategoryCount(), [&](int i) { return m.getCategoryName(i); });
}

void rebuildMasterNames() {
    SoundSystem& s = soundSystem();
    auto& m = *s.manager;
    s.masterNames = buildNames(m.getMasterCount(), [&](int i) { return m.getMasterName(i); });
}

void rebuildStageNames() {
    SoundSystem& s = soundSystem();
    auto& m = *s.manager;
    s.stageNames = buildNames(m.getStageCount(), [&](int i) { return m.getStageName(i); });
    // Label counts are kept beside the names so that loadStage can check an index and learn its
    // count under tableLock alone.
    s.stageLabelCounts.assign(static_cast<std::size_t>(m.getStageCount()), 0);
    for (int i = 0; i < m.getStageCount(); ++i) {
        s.stageLabelCounts[static_cast<std::size_t>(i)] = m.getStageInfo(i)->labelCount;
    }
}

// Counts the labels that the two load-by-type commands will pick. Types 0, 2, 1, 0 give 2 stream
// and 1 static; other types enter neither total.
void countLoadTypes() {
    SoundSystem& s = soundSystem();
    int stream = 0, memory = 0;
    for (int i = 0; i < s.manager->getLabelCount(); ++i) {
        int type = s.manager->getLabelLoadType(i);
        if (type == 0) ++stream;
        if (type == 1) ++memory;
    }
    s.streamLabelCount.store(stream);
    s.staticLabelCount.store(memory);
}

// Counts all labels now carrying this table id, for the wait count of loadTable. An id already
// listed has its count replaced, so the list holds one pair per id.
void recordTableLabels(int tableId) {
    SoundSystem& s = soundSystem();
    int labels = 0;
    for (int i = 0; i < s.manager->getLabelCount(); ++i) {
        if (s.manager->getLabelTableId(i) == tableId) ++labels;
    }
    for (auto& entry : s.tableList) {
        if (entry.first == tableId) {
            entry.second = labels;
            return;
        }
    }
    s.tableList.emplace_back(tableId, labels);
}

// After this, lookUp finds no table and answers -1 until the names are built again.
void clearNameTables() {
    SoundSystem& s = soundSystem();
    s.labelNames.reset();
    s.categoryNames.reset();
    s.masterNames.reset();
    s.stageNames.reset();
}

// These four read atomics without a lock and without asking whether the engine runs.
int DNSound::getLabelNum() { return soundSystem().labelCount.load(); }
int DNSound::getCategoryNum() { return soundSystem().categoryCount.load(); }
int DNSound::getMasterNum() { return soundSystem().masterCount.load(); }
int DNSound::getStageNum() { return soundSystem().stageCount.load(); }

const char* DNSound::getLabelName(int label) {
    return nameFromManager([&](dnsound_private::SoundManager& m) { return m.getLabelName(label); });
}
const char* DNSound::getCategoryName(int category) {
    return nameFromManager([&](dnsound_private::SoundManager& m) { return m.getCategoryName(category); });
}
const char* DNSound::getMasterName(int master) {
    return nameFromManager([&](dnsound_private::SoundManager& m) { return m.getMasterName(master); });
}
const char* DNSound::getStageName(int stage) {
    return nameFromManager([&](dnsound_private::SoundManager& m) { return m.getStageName(stage); });
}

int DNSound::getLabelID(const char* name) { return lookUp(&SoundSystem::labelNames, name); }
int DNSound::getCategoryID(const char* name) { return lookUp(&SoundSystem::categoryNames, name); }
int DNSound::getMasterID(const char* name) { return lookUp(&SoundSystem::masterNames, name); }
int DNSound::getStageID(const char* name) { return lookUp(&SoundSystem::stageNames, name); }

}  // namespace dnsound
