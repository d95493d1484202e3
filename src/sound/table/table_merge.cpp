// Merging an added table into the main one, and applying an update table.

#include <algorithm>
#include <cstring>
#include <vector>

#include "sound/table/sound_table.h"

namespace dnsound {

namespace {

// Returns a new[] copy, terminator included, to be released with delete[] as replaceString does;
// null stays null.
char* duplicate(const char* s) {
    if (!s) return nullptr;
    std::size_t n = std::strlen(s);
    char* copy = new char[n + 1];
    std::memcpy(copy, s, n + 1);
    return copy;
}

// strcmp must not be given null, so the pointers settle that case: two nulls are equal, null and a
// string differ.
bool differs(const char* a, const char* b) {
    if (!a || !b) return a != b;
    return std::strcmp(a, b) != 0;
}

// Replaces an owned string by a copy of `with` when that is set and differs.
void replaceString(char*& owned, const char* with) {
    // A null `with` keeps the present string. A null `owned` counts as different and gets filled,
    // as delete[] on null does nothing.
    if (!with || !differs(owned, with)) return;
    delete[] owned;
    owned = duplicate(with);
}

// Gives every record of `list` the index of the main record with its name,
// or the next index after the main list's end; returns how many are new.
template <class T, class IndexOf>
int joinList(T* list, int count, int mainCount, IndexOf indexOf) {
    // The main list does not grow during this loop, so new records are numbered from mainCount
    // without gaps. With 4 main records and a list of three whose second name sits at index 1, the
    // indices become 4, 1, 5 and the result is 2.
    int added = 0;
    for (int i = 0; i < count; ++i) {
        int existing = indexOf(list[i].name);
        list[i].index = existing >= 0 ? existing : mainCount + added++;
    }
    return added;
}

// Appends copies (names duplicated) of the `added` joined records of `list`
// that are new to the main list, in the order of their joined indices.
template <class T>
void appendJoined(std::vector<T>& main, const T* list, int count, int added) {
    if (added <= 0) return;
    // Joined indices start at the main list's size at that time, so nothing may be appended
    // between joining and this call. The size is kept in base because push_back changes it.
    const int base = static_cast<int>(main.size());
    for (int p = base; p < base + added; ++p) {
        for (int i = 0; i < count; ++i) {
            if (list[i].index != p) continue;
            // The plain copy still shares its name pointer with `list`; the duplicate gives each
            // table its own string.
            T copy = list[i];
            copy.name = duplicate(list[i].name);
            main.push_back(copy);
            break;
        }
    }
}

}  // namespace

int SoundTable::joinMasterList(_SoundMaster_* list, int count) {
    return joinList(list, count, getMasterCount(), [this](const char* name) { return getMasterIndex(name); });
}

int SoundTable::joinCategoryList(_SoundCategory_* list, int count) {
    return joinList(list, count, getCategoryCount(),
                    [this](const char* name) { return getCategoryIndex(name); });
}

void SoundTable::addMasterList(const _SoundMaster_* list, int count, int added) {
    appendJoined(masters_, list, count, added);
}

void SoundTable::addCategoryList(const _SoundCategory_* list, int count, int added) {
    appendJoined(categories_, list, count, added);
}

void SoundTable::addLabelList(const _SoundLabel_* list, int count) {
    // Incoming audio ids, counted from 0, move past the highest one in use: with 9 as the highest,
    // 0 becomes 10. An empty table leaves -1 here, so the shift is 0. Taking the maximum before
    // the loop gives the whole list the same shift.
    int maxAudioId = -1;
    for (const auto& l : labels_) maxAudioId = std::max(maxAudioId, l.audioId);
    for (int i = 0; i < count; ++i) {
        _SoundLabel_ copy = list[i];
        copy.name = duplicate(list[i].name);
        copy.fileName = duplicate(list[i].fileName);
        copy.groupName = duplicate(list[i].groupName);
        copy.audioId = list[i].audioId + maxAudioId + 1;
        // Labels are appended in list order even when the name exists already, so label i lands at
        // the former count plus i. The offset given to addStageList relies on this.
        labels_.push_back(copy);
    }
}

void SoundTable::addStageList(const _SoundStage_* list, int count, int offset) {
    for (int i = 0; i < count; ++i) {
        const _SoundStage_& from = list[i];
        int existing = getStageIndex(from.name);
        if (existing < 0) {
            stages_.push_back(_SoundStage_{duplicate(from.name), 0, nullptr});
            existing = getStageCount() - 1;
        }
        // Bound only after the push_back above, which may move the vector's storage and leave an
        // earlier reference dangling.
        _SoundStage_& to = stages_[static_cast<std::size_t>(existing)];
        int total = to.labelCount + from.labelCount;
        int* labels = total > 0 ? new int[static_cast<std::size_t>(total)] : nullptr;
        for (int k = 0; k < to.labelCount; ++k) labels[k] = to.labels[k];
        // Stage entries are indices into the added table's labels: with 10 labels before the
        // merge, index 2 becomes 12. The old array may be freed only once its entries are copied.
        for (int k = 0; k < from.labelCount; ++k) labels[to.labelCount + k] = from.labels[k] + offset;
        delete[] to.labels;
        to.labels = labels;
        to.labelCount = total;
    }
}

// The order matters: joining writes main indices into `other`, references are rewritten through
// them, and only then are the referring records copied. Afterwards the category and label
// references in `other` point into this table's lists, no longer into its own.
SoundTable::MergeCounts SoundTable::merge(SoundTable& other) {
    MergeCounts counts;
    // Read before addLabelList lengthens the list, as the stages need the old count for their
    // offset.
    counts.labelsBefore = getLabelCount();
    const int newMasters = joinMasterList(other.masters_.data(), other.getMasterCount());
    for (auto& c : other.categories_) {
        c.masterIndex = other.masters_[static_cast<std::size_t>(c.masterIndex)].index;
    }
    addMasterList(other.masters_.data(), other.getMasterCount(), newMasters);
    const int newCategories = joinCategoryList(other.categories_.data(), other.getCategoryCount());
    for (auto& l : other.labels_) {
        l.categoryIndex = other.categories_[static_cast<std::size_t>(l.categoryIndex)].index;
        // -1 is not an index into the categories, so it is carried over unchanged.
        if (l.duckCategory != -1) {
            l.duckCategory = other.categories_[static_cast<std::size_t>(l.duckCategory)].index;
        }
    }
    addCategoryList(other.categories_.data(), other.getCategoryCount(), newCategories);
    addLabelList(other.labels_.data(), other.getLabelCount());
    addStageList(other.stages_.data(), other.getStageCount(), counts.labelsBefore);
    counts.masters = newMasters;
    counts.categories = newCategories;
    return counts;
}

void SoundTable::updateMasterList(const _SoundMaster_* list, int count) {
    for (int i = 0; i < count; ++i) {
        _SoundMaster_* m = getMaster(list[i].name);
        // Records are matched by name; one unknown here is skipped, not added.
        if (!m) continue;
        m->defaultVolume = list[i].defaultVolume;
        m->tableVolume = list[i].tableVolume;
    }
}

void SoundTable::updateCategoryList(const _SoundCategory_* list, int count) {
    for (int i = 0; i < count; ++i) {
        _SoundCategory_* c = getCategory(list[i].name);
        if (!c) continue;
        c->defaultVolume = list[i].defaultVolume;
        c->tableVolume = list[i].tableVolume;
        c->maxPlaybacks = list[i].maxPlaybacks;
        c->priority = list[i].priority;
        if (list[i].masterIndex < getMasterCount()) c->masterIndex = list[i].masterIndex;
    }
}

void SoundTable::updateLabelList(const _SoundLabel_* list, int count) {
    for (int i = 0; i < count; ++i) {
        const _SoundLabel_& u = list[i];
        _SoundLabel_* l = getLabel(u.name);
        if (!l) continue;
        l->defaultVolume = u.defaultVolume;
        l->tableVolume = u.tableVolume;
        l->priority = u.priority;
        l->defaultPan = u.defaultPan;
        l->tablePan = u.tablePan;
        l->defaultPitch = u.defaultPitch;
        l->tablePitch = u.tablePitch;
        l->fadeInTime = u.fadeInTime;
        l->fadeOutTime = u.fadeOutTime;
        l->duckStartDelay = u.duckStartDelay;
        l->duckFadeTime = u.duckFadeTime;
        l->duckReleaseTime = u.duckReleaseTime;
        l->duckVolume = u.duckVolume;
        l->keepPosition = u.keepPosition;
        l->resumeFadeInTime = u.resumeFadeInTime;
        l->pauseFadeOutTime = u.pauseFadeOutTime;
        l->unpauseFadeInTime = u.unpauseFadeInTime;
        l->loopStart = u.loopStart;
        l->loopEnd = u.loopEnd;
        l->loadType = u.loadType;
        if (u.categoryIndex < getCategoryCount()) l->categoryIndex = u.categoryIndex;
        if (u.duckCategory < getCategoryCount()) l->duckCategory = u.duckCategory;
        replaceString(l->fileName, u.fileName);
        replaceString(l->groupName, u.groupName);
    }
    setAudioId();
}

void SoundTable::update(const SoundTable& other) {
    updateMasterList(other.masters_.data(), other.getMasterCount());
    updateCategoryList(other.categories_.data(), other.getCategoryCount());
    updateLabelList(other.labels_.data(), other.getLabelCount());
}

}  // namespace dnsound
