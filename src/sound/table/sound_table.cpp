/*
 * Turns the bytes of a sound table into lists of masters, categories, labels and stages, with the
 * names that link them resolved to indexes. Both load functions clear old records and pass the
 * bytes to setData, which parses them, assigns audio slots and only then marks the table loaded.
 * Until that mark is set, record pointers and copies are refused. A failed parse leaves its
 * partial records in the lists, where the next load or the destructor frees them through unload.
 */
#include "sound/table/sound_table.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "sound/table/audio_hash_table.h"
#include "sound/table/sdt_reader.h"

namespace dnsound {

namespace {

// Smallest encoded sizes, so a count can be checked against the bytes left
// before anything is allocated for it.
constexpr std::size_t kMinMasterBytes = 4 + 1 + 4;
// Name, three numbers and master name. A required string takes at least its 4-byte length and one
// character, so the sum is 22.
constexpr std::size_t kMinCategoryBytes = (4 + 1) + 4 + 4 + 4 + (4 + 1);
// Name, file and category are required (15 bytes); group and duck category may be absent and then
// take just their lengths (8). With twenty numbers (80) the least is 103. Adding a field to
// readLabel changes this sum.
constexpr std::size_t kMinLabelBytes = 3 * (4 + 1) + 2 * 4 + 20 * 4;
constexpr int kMaxStages = 8000;

void freeString(char*& s) {
    delete[] s;
    s = nullptr;
}

template <class T>
T* recordAt(std::vector<T>& list, bool loaded, int index) {
    if (!loaded || index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

// The first match wins when names repeat. There is no loaded check here because parsing resolves
// references through this search before the table counts as loaded.
template <class T>
int indexOfName(const std::vector<T>& list, const char* name) {
    if (!name) return -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].name && std::strcmp(list[i].name, name) == 0) return static_cast<int>(i);
    }
    return -1;
}

// A name that refers to a record of `list`: `index` becomes the record's
// index, -1 for a name the list lacks, or kAbsentName when the string is
// absent. False when the string does not lie inside the data.
constexpr int kAbsentName = -2;
// The name is needed just for the lookup and is freed here. Keeping -1 and kAbsentName apart lets
// callers report a missing reference and an unknown one with different codes.
template <class T>
bool readNameRef(SdtReader& in, const std::vector<T>& list, int& index) {
    char* name = nullptr;
    if (!in.readString(name)) return false;
    index = name ? indexOfName(list, name) : kAbsentName;
    delete[] name;
    return true;
}

// A block: its count, then count records read by readRecord(position).
// `badBlock` when the count is missing, not positive, or more than the bytes
// left can hold (checked before anything is allocated for it).
template <class T, class ReadRecord>
int readBlock(SdtReader& in, std::size_t minRecordBytes, std::vector<T>& list, int badBlock,
              ReadRecord readRecord) {
    int count = 0;
    // Dividing the bytes left avoids a product that could overflow. With 26 bytes left and 9 per
    // master, 26 / 9 = 2, so a count of 3 is refused.
    if (!in.readInt(count) || count <= 0 ||
        static_cast<std::size_t>(count) > in.remaining() / minRecordBytes) {
        return badBlock;
    }
    list.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The first bad record ends the block with its own code; the records before it stay in the
        // list for unload to free.
        if (int result = readRecord(i); result != kTableOk) return result;
    }
    return kTableOk;
}

template <class T>
int copyRecords(const std::vector<T>& list, bool loaded, int missingCode, T* dest, int count, int first) {
    if (!loaded) return kTableNotLoaded;
    if (list.empty()) return missingCode;
    // The sum is taken in long long so that two large ints cannot wrap. With 5 records, first 3
    // and count 2 pass, while count 3 gives 6 and is refused.
    if (!dest || count < 0 || first < 0 ||
        static_cast<long long>(count) + first > static_cast<long long>(list.size())) {
        return kTableCopyRange;
    }
    // The copy is shallow: strings and label arrays in dest still belong to the table and dangle
    // after unload, so the caller must not free them.
    for (int i = 0; i < count; ++i) dest[i] = list[static_cast<std::size_t>(first + i)];
    return kTableOk;
}

}  // namespace

const char* soundTableResultName(int code) {
    switch (code) {
    case kTableOk: return "success";
    case kTableCannotOpen: return "table file cannot be opened";
    case kTableCopyRange: return "copy range beyond the table";
    case kTableBadMasters: return "bad master block";
    case kTableBadCategories: return "bad category block";
    case kTableBadLabels: return "bad label block, or a stage without a name";
    case kTableUnknownMaster: return "a category names an unknown master";
    case kTableUnknownCategory: return "a label names an unknown category";
    case kTableNoLabels: return "copy without labels";
    case kTableAlreadyLoaded: return "a table is already loaded";
    case kTableNotLoaded: return "nothing is loaded";
    case kTableBadStage: return "bad stage label count or label index";
    default: return "unknown result";
    }
}

SoundTable::~SoundTable() { unload(); }

int SoundTable::load(const char* path, int tableId) {
    if (loaded_) return kTableAlreadyLoaded;
    // Not loaded does not mean empty: an earlier failed load may have left records, and parsing
    // appends to the lists.
    unload();
    std::FILE* file = path ? std::fopen(path, "rb") : nullptr;
    if (!file) return kTableCannotOpen;
    std::vector<unsigned char> buffer;
    unsigned char chunk[8192];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        buffer.insert(buffer.end(), chunk, chunk + n);
        if (buffer.size() > 0x7fffffff) break;  // sizes are ints
    }
    // fread returns 0 both at the end of the file and on an error, so ferror has to tell a
    // complete read from a broken one.
    bool failed = std::ferror(file) != 0 || buffer.size() > 0x7fffffff;
    std::fclose(file);
    if (failed) return kTableCannotOpen;
    // The local buffer may go away on return, since the reader copies each string it hands out.
    return setData(buffer.data(), static_cast<int>(buffer.size()), tableId);
}

int SoundTable::loadData(const unsigned char* data, int size, int tableId) {
    if (loaded_) return kTableAlreadyLoaded;
    unload();
    return setData(data, size, tableId);
}

// Expects empty lists. The flag is set last, after the audio slots are assigned, so no record
// pointer is given out for a half-built table.
int SoundTable::setData(const unsigned char* data, int size, int tableId) {
    int result = parse(data, size, tableId);
    if (result != kTableOk) return result;
    setAudioId();
    loaded_ = true;
    return kTableOk;
}

// The block order is fixed by the format and by the references: categories look up masters, labels
// look up categories, and stages check their indexes against the labels.
int SoundTable::parse(const unsigned char* data, int size, int tableId) {
    // Null data or a size of zero or less becomes an empty range, so the first read fails with
    // kTableBadMasters.
    SdtReader in(data, (data && size > 0) ? static_cast<std::size_t>(size) : 0);
    if (!in.readInt(voiceCount_)) return kTableBadMasters;
    int result = readBlock(in, kMinMasterBytes, masters_, kTableBadMasters,
                           [&](int index) { return readMaster(in, index); });
    if (result == kTableOk) {
        result = readBlock(in, kMinCategoryBytes, categories_, kTableBadCategories,
                           [&](int index) { return readCategory(in, index); });
    }
    if (result == kTableOk) {
        result = readBlock(in, kMinLabelBytes, labels_, kTableBadLabels,
                           [&](int) { return readLabel(in, tableId); });
    }
    return result == kTableOk ? readStages(in) : result;
}

int SoundTable::readMaster(SdtReader& in, int index) {
    _SoundMaster_ m{index, nullptr, 0.0f, 0.0f, 1.0f};
    bool ok = in.readString(m.name);
    masters_.push_back(m);  // pushed first so unload frees a partly read record
    _SoundMaster_& r = masters_.back();
    // Negative and NaN volumes both arrive as -1.0 and are refused here; zero is accepted.
    if (!ok || !r.name || !in.readFloat(r.defaultVolume) || r.defaultVolume < 0.0f) {
        return kTableBadMasters;
    }
    r.tableVolume = r.defaultVolume;
    return kTableOk;
}

int SoundTable::readCategory(SdtReader& in, int index) {
    // Pushed before reading, so a name read just before a failure is already owned by the list.
    // Both run-time levels start at 1.0.
    categories_.push_back(_SoundCategory_{index, nullptr, 0.0f, 0.0f, 1.0f, 1.0f, 0, -1, 0});
    _SoundCategory_& c = categories_.back();
    if (!in.readString(c.name) || !c.name || !in.readInt(c.maxPlaybacks) || c.maxPlaybacks < 0 ||
        !in.readFloat(c.defaultVolume) || c.defaultVolume < 0.0f || !in.readInt(c.priority)) {
        return kTableBadCategories;
    }
    c.tableVolume = c.defaultVolume;
    int master = kAbsentName;
    if (!readNameRef(in, masters_, master) || master == kAbsentName) return kTableBadCategories;
    // The name was present but matches no master, which has its own result code.
    if (master < 0) return kTableUnknownMaster;
    c.masterIndex = master;
    return kTableOk;
}

int SoundTable::readLabel(SdtReader& in, int tableId) {
    // Zeroed first, so strings not yet read are null and unload can free the label wherever
    // reading stops.
    labels_.push_back(_SoundLabel_{});
    _SoundLabel_& l = labels_.back();
    l.tableId = tableId;
    // Zero would mean the first category, so "none" has to be set explicitly.
    l.duckCategory = -1;
    // The order of these conditions is the order of the fields in the file; moving one would shift
    // every read after it.
    if (!in.readString(l.name) || !l.name || !in.readString(l.fileName) || !l.fileName ||
        !in.readInt(l.loadType) || l.loadType < 0 || !in.readFloat(l.defaultVolume) ||
        l.defaultVolume < 0.0f) {
        return kTableBadLabels;
    }
    l.tableVolume = l.defaultVolume;
    int category = kAbsentName;
    if (!readNameRef(in, categories_, category) || category == kAbsentName) return kTableBadLabels;
    l.categoryIndex = category;
    if (category < 0) return kTableUnknownCategory;
    if (!in.readString(l.groupName) || !in.readInt(l.priority) || l.priority < 0 ||
        !in.readInt(l.loopStart) || !in.readInt(l.loopEnd) || !in.readInt(l.fadeInTime) ||
        !in.readInt(l.fadeOutTime) || !in.readFloat(l.defaultPan) || !in.readInt(l.defaultPitch) ||
        !in.readInt(l.maxPlaybacksMode) || !in.readInt(l.reserveOnLimit) || !in.readInt(l.maxPlaybacks)) {
        return kTableBadLabels;
    }
    // Negative times arrive as -1 and mean no fade.
    if (l.fadeInTime < 0) l.fadeInTime = 0;
    if (l.fadeOutTime < 0) l.fadeOutTime = 0;
    l.tablePan = l.defaultPan;
    l.tablePitch = l.defaultPitch;
    // A label without its own limit takes its category's: -1 in a category that allows 4 becomes
    // 4. The category index was checked above.
    if (l.maxPlaybacks <= 0) {
        l.maxPlaybacks = categories_[static_cast<std::size_t>(category)].maxPlaybacks;
    }
    int duck = kAbsentName;
    if (!readNameRef(in, categories_, duck)) return kTableBadLabels;
    l.duckCategory = duck < 0 ? -1 : duck;  // absent or unknown: no ducking
    int keep = 0;
    if (!in.readInt(l.duckStartDelay) || !in.readInt(l.duckFadeTime) || !in.readInt(l.duckReleaseTime) ||
        !in.readFloat(l.duckVolume) || !in.readInt(keep) || !in.readInt(l.resumeFadeInTime) ||
        !in.readInt(l.pauseFadeOutTime) || !in.readInt(l.unpauseFadeInTime)) {
        return kTableBadLabels;
    }
    l.keepPosition = keep > 0;
    l.savedPosition = 0;
    l.sharedAudio = false;
    return kTableOk;
}

int SoundTable::readStages(SdtReader& in) {
    // Optional: an incomplete stage count, or one outside 1..8000, means no stages.
    if (in.remaining() < 4) return kTableOk;
    int count = 0;
    // The result can be ignored because four bytes are known to be left.
    in.readInt(count);
    if (count < 1 || count > kMaxStages) return kTableOk;
    // Once the count is accepted, stages are no longer optional: one bad stage fails the whole
    // load.
    for (int i = 0; i < count; ++i) {
        if (int result = readStage(in); result != kTableOk) return result;
    }
    return kTableOk;
}

int SoundTable::readStage(SdtReader& in) {
    const int labelCount = static_cast<int>(labels_.size());
    stages_.push_back(_SoundStage_{nullptr, 0, nullptr});
    _SoundStage_& s = stages_.back();
    if (!in.readString(s.name) || !s.name) return kTableBadLabels;
    if (!in.readInt(s.labelCount) || s.labelCount < 0 || in.atEnd()) {
        s.labelCount = 0;
        return kTableBadStage;
    }
    // A list that runs past the data, or names a label this table lacks, is refused.
    if (static_cast<std::size_t>(s.labelCount) > in.remaining() / 4) {
        s.labelCount = 0;
        return kTableBadStage;
    }
    // An empty stage keeps a null array.
    if (s.labelCount > 0) s.labels = new int[static_cast<std::size_t>(s.labelCount)];
    for (int k = 0; k < s.labelCount; ++k) {
        in.readInt(s.labels[k]);
        // Negative entries arrive as -1 and are caught too. The array already hangs on the stage
        // in stages_, so unload frees it after this return.
        if (s.labels[k] < 0 || s.labels[k] >= labelCount) return kTableBadStage;
    }
    return kTableOk;
}

// Works on partly read records as well, because unread strings are null. It ends the life of every
// record pointer handed out and of the strings in copied records.
void SoundTable::unload() {
    for (auto& m : masters_) freeString(m.name);
    for (auto& c : categories_) freeString(c.name);
    for (auto& l : labels_) {
        freeString(l.name);
        freeString(l.fileName);
        freeString(l.groupName);
    }
    for (auto& s : stages_) {
        freeString(s.name);
        delete[] s.labels;
    }
    masters_.clear();
    categories_.clear();
    labels_.clear();
    stages_.clear();
    voiceCount_ = 0;
    loaded_ = false;
}

// These pointers lead into the table's own records, so writes through them change the table. They
// hold until unload.
_SoundMaster_* SoundTable::getMaster(int index) { return recordAt(masters_, loaded_, index); }
_SoundCategory_* SoundTable::getCategory(int index) { return recordAt(categories_, loaded_, index); }
_SoundLabel_* SoundTable::getLabel(int index) { return recordAt(labels_, loaded_, index); }
_SoundStage_* SoundTable::getStage(int index) { return recordAt(stages_, loaded_, index); }

int SoundTable::getMasterIndex(const char* name) const { return indexOfName(masters_, name); }
int SoundTable::getCategoryIndex(const char* name) const { return indexOfName(categories_, name); }
int SoundTable::getLabelIndex(const char* name) const { return indexOfName(labels_, name); }
int SoundTable::getStageIndex(const char* name) const { return indexOfName(stages_, name); }

int SoundTable::copyMaster(_SoundMaster_* dest, int count, int first) const {
    return copyRecords(masters_, loaded_, kTableUnknownMaster, dest, count, first);
}
int SoundTable::copyCategory(_SoundCategory_* dest, int count, int first) const {
    return copyRecords(categories_, loaded_, kTableUnknownCategory, dest, count, first);
}
int SoundTable::copyLabel(_SoundLabel_* dest, int count, int first) const {
    return copyRecords(labels_, loaded_, kTableNoLabels, dest, count, first);
}

// Labels with the same file share the slot of the first one. Files a, b, a give audioId 0, 1, 0,
// and label 0 alone gets sharedAudio.
void SoundTable::setAudioId() {
    // Two buckets per label keep the chains short. The count is at least 2, since parsing refuses
    // a table without labels.
    AudioHashTable files(2 * static_cast<int>(labels_.size()));
    for (auto& l : labels_) l.sharedAudio = false;
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        _SoundLabel_& l = labels_[i];
        int owner = files.getValue(l.fileName);
        // Index 0 is a valid owner; a name not yet present gives -1.
        if (owner >= 0) {
            l.audioId = owner;
            // The mark goes on the owner, not on the label that reuses its file.
            labels_[static_cast<std::size_t>(owner)].sharedAudio = true;
        } else {
            l.audioId = static_cast<int>(i);
            files.setValue(l.fileName, static_cast<int>(i));
        }
    }
}

}  // namespace dnsound
