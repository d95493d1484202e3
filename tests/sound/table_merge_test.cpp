// Merging an added table and applying an update table.

#include <gtest/gtest.h>

#include "sdt_builder.h"
#include "sound/table/sound_table.h"

using dnsound::SoundTable;
using sdt_test::Table;

namespace {

// The byte buffer ends with this function while the tests go on reading names, so the table must
// hold its own copies of the strings. ASSERT_EQ needs a function that returns void.
void load(SoundTable& table, const Table& t, int tableId) {
    std::vector<unsigned char> bytes = t.bytes();
    ASSERT_EQ(table.loadData(bytes.data(), static_cast<int>(bytes.size()), tableId), 0);
}

// Both tests build on these positions: BGM and SE are masters 0 and 1, music and se are categories
// 0 and 1, and song and click are labels 0 and 1 with audio ids equal to their indices.
Table mainTable() {
    Table t;
    t.masters = {{"BGM", 1.0f}, {"SE", 1.0f}};
    t.categories = {{"music", 1, 1.0f, 0, "BGM"}, {"se", 4, 1.0f, 1, "SE"}};
    t.labels = {{}, {}};
    t.labels[0].name = "song";
    t.labels[0].category = "music";
    t.labels[0].file = "song.ogg";
    t.labels[1].name = "click";
    t.stages = {{{"base", {0, 1}}}};
    return t;
}

}  // namespace

TEST(SoundTableMerge, AddedTableJoinsByNameAndAppends) {
    SoundTable main, added;
    load(main, mainTable(), 0);
    Table t;
    t.masters = {{"SE", 0.5f}, {"VOICE", 0.8f}};
    // The order differs from the main table on purpose, so indices must be translated by name:
    // voice goes from 0 to 2, and se stays 1 only because the main table has it there.
    t.categories = {{"voice", 2, 1.0f, 0, "VOICE"}, {"se", 2, 1.0f, 0, "SE"}};
    t.labels = {{}, {}, {}};
    t.labels[0].name = "hello";
    t.labels[0].category = "voice";
    t.labels[0].file = "hello.ogg";
    t.labels[0].duckCategory = "se";
    t.labels[1].name = "click";  // same name as an existing label: appended anyway
    t.labels[1].file = "hello.ogg";
    t.labels[2].name = "bye";
    t.labels[2].category = "voice";
    t.labels[2].file = "bye.ogg";
    // One stage name exists already and one is new. The first gets its labels appended to the main
    // stage, the second becomes a stage of its own.
    t.stages = {{{"base", {2}}, {"extra", {0}}}};
    load(added, t, 5);

    SoundTable::MergeCounts counts = main.merge(added);
    // Only records that were really added are counted: VOICE, but not SE, which joined the
    // existing master.
    EXPECT_EQ(counts.masters, 1);
    EXPECT_EQ(counts.categories, 1);
    ASSERT_EQ(main.getMasterCount(), 3);
    EXPECT_STREQ(main.getMaster(1)->name, "SE");  // SE keeps index 1
    EXPECT_STREQ(main.getMaster(2)->name, "VOICE");
    EXPECT_FLOAT_EQ(main.getMaster(1)->defaultVolume, 1.0f);  // the existing one stays
    ASSERT_EQ(main.getCategoryCount(), 3);
    EXPECT_STREQ(main.getCategory(2)->name, "voice");
    // VOICE was master 1 in the added table and is 2 after the merge.
    EXPECT_EQ(main.getCategory(2)->masterIndex, 2);

    ASSERT_EQ(main.getLabelCount(), 5);
    const dnsound::_SoundLabel_* hello = main.getLabel(2);
    EXPECT_EQ(hello->categoryIndex, 2);
    EXPECT_EQ(hello->duckCategory, 1);  // T's "se" is the main table's index 1
    EXPECT_EQ(hello->tableId, 5);
    EXPECT_EQ(main.getLabel(3)->categoryIndex, 1);
    // Audio slots of T follow the existing ones (largest id 1, so T's start at 2).
    EXPECT_EQ(hello->audioId, 2);
    EXPECT_EQ(main.getLabel(3)->audioId, 2);
    // Its id was 2 in the added table, as hello.ogg took 0 for two labels, and the offset of 2
    // makes it 4.
    EXPECT_EQ(main.getLabel(4)->audioId, 4);
    EXPECT_EQ(main.getLabelIndex("click"), 1);  // name lookups find the older label

    ASSERT_EQ(main.getStageCount(), 2);
    ASSERT_EQ(main.getStage(0)->labelCount, 3);
    EXPECT_EQ(main.getStage(0)->labels[2], 4);  // T's index + the old label count
    EXPECT_STREQ(main.getStage(1)->name, "extra");
    EXPECT_EQ(main.getStage(1)->labels[0], 2);
}

TEST(SoundTableMerge, UpdateTableChangesMatchingRecordsOnly) {
    SoundTable main, update;
    load(main, mainTable(), 0);
    // Starting from the same table means that only the fields changed below can make a difference.
    Table u = mainTable();
    u.masters[0].volume = 0.25f;
    u.categories[1].maxPlaybacks = 9;
    u.categories[1].priority = 7;
    u.labels[1].volume = 0.5f;
    u.labels[1].fadeOutTime = 300;
    u.labels[1].file = "song.ogg";  // now shares the song's audio
    u.labels[1].group = "g";
    u.labels.push_back({});
    u.labels[2].name = "unknown";  // no match: ignored
    // An update without stages must leave the main table's stage in place, which the last check
    // confirms.
    u.stages.reset();
    load(update, u, 0);
    main.update(update);

    EXPECT_FLOAT_EQ(main.getMaster(0)->defaultVolume, 0.25f);
    EXPECT_FLOAT_EQ(main.getMaster(0)->tableVolume, 0.25f);
    EXPECT_EQ(main.getCategory(1)->maxPlaybacks, 9);
    EXPECT_EQ(main.getCategory(1)->priority, 7);
    EXPECT_EQ(main.getLabelCount(), 2);
    const dnsound::_SoundLabel_* click = main.getLabel(1);
    EXPECT_FLOAT_EQ(click->tableVolume, 0.5f);
    EXPECT_EQ(click->fadeOutTime, 300);
    EXPECT_STREQ(click->fileName, "song.ogg");
    EXPECT_STREQ(click->groupName, "g");
    // Click had audio id 1. Its new file belongs to song, so the id is worked out again, and song
    // gains the shared flag.
    EXPECT_EQ(click->audioId, 0);
    EXPECT_TRUE(main.getLabel(0)->sharedAudio);
    EXPECT_EQ(main.getStageCount(), 1);
}
