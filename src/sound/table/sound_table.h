#pragma once
// A sound table: masters, categories, labels and stages read from a .sdt
// file, with lookups by index and name and the merging of further tables.

#include <vector>

#include "sound/table/sound_records.h"

namespace dnsound {

class SdtReader;

// Result codes of the table functions.
enum SoundTableResult {
    kTableOk = 0,
    kTableCannotOpen = 2,
    kTableCopyRange = 3,
    kTableBadMasters = 4,
    kTableBadCategories = 5,
    kTableBadLabels = 6,        // also: a stage without a name
    kTableUnknownMaster = 7,    // also: copy without masters
    kTableUnknownCategory = 8,  // also: copy without categories
    kTableNoLabels = 9,         // copy without labels
    kTableAlreadyLoaded = 10,
    kTableNotLoaded = 11,
    kTableBadStage = 12,
};

// The name of a table result code ("bad label block", ...), for tools and logs.
const char* soundTableResultName(int code);

class SoundTable {
public:
    SoundTable() = default;
    virtual ~SoundTable();
    SoundTable(const SoundTable&) = delete;
    SoundTable& operator=(const SoundTable&) = delete;

    int load(const char* path, int tableId);
    int loadData(const unsigned char* data, int size, int tableId);
    int setData(const unsigned char* data, int size, int tableId);
    void unload();

    bool isLoaded() const { return loaded_; }
    int getVoiceCount() const { return voiceCount_; }
    int getMasterCount() const { return static_cast<int>(masters_.size()); }
    int getCategoryCount() const { return static_cast<int>(categories_.size()); }
    int getLabelCount() const { return static_cast<int>(labels_.size()); }
    int getStageCount() const { return static_cast<int>(stages_.size()); }

    _SoundMaster_* getMaster(int index);
    _SoundCategory_* getCategory(int index);
    _SoundLabel_* getLabel(int index);
    _SoundStage_* getStage(int index);
    int getMasterIndex(const char* name) const;
    int getCategoryIndex(const char* name) const;
    int getLabelIndex(const char* name) const;
    int getStageIndex(const char* name) const;
    _SoundMaster_* getMaster(const char* name) { return getMaster(getMasterIndex(name)); }
    _SoundCategory_* getCategory(const char* name) { return getCategory(getCategoryIndex(name)); }
    _SoundLabel_* getLabel(const char* name) { return getLabel(getLabelIndex(name)); }

    // Copies `count` records from `first` on into dest; strings stay shared.
    int copyMaster(_SoundMaster_* dest, int count, int first) const;
    int copyCategory(_SoundCategory_* dest, int count, int first) const;
    int copyLabel(_SoundLabel_* dest, int count, int first) const;

    // Merging another table into this one (see addTable / updateTable of the manager).
    int joinMasterList(_SoundMaster_* list, int count);
    int joinCategoryList(_SoundCategory_* list, int count);
    void addMasterList(const _SoundMaster_* list, int count, int added);
    void addCategoryList(const _SoundCategory_* list, int count, int added);
    void addLabelList(const _SoundLabel_* list, int count);
    void addStageList(const _SoundStage_* list, int count, int offset);
    void updateMasterList(const _SoundMaster_* list, int count);
    void updateCategoryList(const _SoundCategory_* list, int count);
    void updateLabelList(const _SoundLabel_* list, int count);

    // All of addTable's table steps, in order; `added` receives the new counts.
    struct MergeCounts {
        int masters = 0;
        int categories = 0;
        int labelsBefore = 0;
    };
    MergeCounts merge(SoundTable& other);
    // All of updateTable's table steps.
    void update(const SoundTable& other);

    void setAudioId();

private:
    // Parsing: one reader per record kind; each returns a table result code.
    int parse(const unsigned char* data, int size, int tableId);
    int readMaster(SdtReader& in, int index);
    int readCategory(SdtReader& in, int index);
    int readLabel(SdtReader& in, int tableId);
    int readStages(SdtReader& in);
    int readStage(SdtReader& in);

    bool loaded_ = false;
    int voiceCount_ = 0;
    std::vector<_SoundMaster_> masters_;
    std::vector<_SoundCategory_> categories_;
    std::vector<_SoundLabel_> labels_;
    std::vector<_SoundStage_> stages_;
};

}  // namespace dnsound
