// The table reader against its error codes and the edge cases of the format.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "sdt_builder.h"
#include "sound/table/audio_hash_table.h"
#include "sound/table/sound_table.h"

using dnsound::SoundTable;
using sdt_test::Bytes;
using sdt_test::Table;

namespace {

// Loads the bytes under table id 3, the number ReadsEveryFieldWithItsRules expects in tableId, and
// passes on the code of the load, where 0 is success.
int parse(const std::vector<unsigned char>& bytes, SoundTable& table) {
    return table.loadData(bytes.data(), static_cast<int>(bytes.size()), 3);
}

// Bytes of the default table up to (not including) its label block.
Bytes headerUpToLabels() {
    Bytes b;
    // After the leading 8 come one master, "SE", and one category, "se", with limit 4 and volume
    // 1. Whatever a caller appends next is read as the label count.
    b.i32(8).i32(1).str("SE").f32(1.0f).i32(1).str("se").i32(4).f32(1.0f).i32(0).str("SE");
    return b;
}

// The bytes come from a function, so a row can edit a default Table or write raw values, as a
// count that disagrees with the data needs.
struct ErrorCase {
    const char* what;
    std::function<std::vector<unsigned char>()> bytes;
    int code;
};

// The drop must not exceed the size of b, because the unsigned subtraction would wrap to a huge
// size. A drop of 6 takes one and a half four-byte fields, so the cut falls inside a field.
std::vector<unsigned char> truncated(std::vector<unsigned char> b, std::size_t drop) {
    b.resize(b.size() - drop);
    return b;
}

}  // namespace

// The code names the block that failed: 4 masters, 5 categories, 6 labels, 12 the label lists of
// stages. 7 and 8 stand for a category or a label whose parent name is unknown. The blocks follow
// each other in that order, so a case has to leave what comes before its damage valid, or an
// earlier code would come back.
TEST(SoundTableReader, ReportsTheCodeOfTheBlockThatFails) {
    const std::vector<ErrorCase> cases = {
        {"a valid table", [] { return Table{}.bytes(); }, 0},
        {"no data", [] { return std::vector<unsigned char>{}; }, 4},
        {"no masters",
         [] {
             Table t;
             t.masters.clear();
             return t.bytes();
         },
         4},
        {"master without a name",
         [] {
             Table t;
             // An empty string counts as absent. For a name that is an error, while a label's
             // empty group is accepted and becomes null.
             t.masters[0].name = "";
             return t.bytes();
         },
         4},
        {"negative master volume",
         [] {
             Table t;
             t.masters[0].volume = -0.5f;
             return t.bytes();
         },
         4},
        {"master count far beyond the data",
         [] {
             Bytes b;
             // Announces a billion masters and supplies one. The end of the data has to stop the
             // reader, not the count.
             b.i32(8).i32(1000000000).str("SE").f32(1.0f);
             return b.data;
         },
         4},
        {"no categories",
         [] {
             Table t;
             t.categories.clear();
             return t.bytes();
         },
         5},
        {"negative category limit",
         [] {
             Table t;
             t.categories[0].maxPlaybacks = -1;
             return t.bytes();
         },
         5},
        {"negative category volume",
         [] {
             Table t;
             t.categories[0].volume = -1.0f;
             return t.bytes();
         },
         5},
        {"category naming an unknown master",
         [] {
             Table t;
             // The field is well formed but the default table's one master is "SE", hence 7 and
             // not 5.
             t.categories[0].master = "BGM";
             return t.bytes();
         },
         7},
        {"no labels",
         [] {
             Table t;
             t.labels.clear();
             return t.bytes();
         },
         6},
        {"label without a name",
         [] {
             Table t;
             t.labels[0].name = "";
             return t.bytes();
         },
         6},
        {"label without a file",
         [] {
             Table t;
             t.labels[0].file = "";
             return t.bytes();
         },
         6},
        {"negative load type",
         [] {
             Table t;
             t.labels[0].loadType = -2;
             return t.bytes();
         },
         6},
        {"negative label volume",
         [] {
             Table t;
             t.labels[0].volume = -0.1f;
             return t.bytes();
         },
         6},
        {"negative label priority",
         [] {
             Table t;
             t.labels[0].priority = -3;
             return t.bytes();
         },
         6},
        {"label naming an unknown category",
         [] {
             Table t;
             t.labels[0].category = "bgm";
             return t.bytes();
         },
         8},
        {"table cut inside a label", [] { return truncated(Table{}.bytes(), 6); }, 6},
        {"label count far beyond the data",
         [] {
             Bytes b = headerUpToLabels();
             b.i32(50000000);
             return b.data;
         },
         6},
        {"stage without a name",
         [] {
             Table t;
             // A stage without a name answers 6, the code of the label block, unlike the other
             // stage errors here.
             t.stages = {{{"", {0}}}};
             return t.bytes();
         },
         6},
        {"stage label count at the end of the data",
         [] {
             Table t;
             // With an empty list the stage's count of 0 is the last value in the data, and that
             // ending is refused.
             t.stages = {{{"main", {}}}};
             return t.bytes();
         },
         12},
        {"negative stage label count",
         [] {
             Bytes b;
             b.data = Table{}.bytes();
             // The trailing 0 keeps the count from being the last value, which would give 12 by
             // itself as in the case above. So it is the -4 that gets refused.
             b.i32(1).str("main").i32(-4).i32(0);
             return b.data;
         },
         12},
        {"stage list running past the data",
         [] {
             Bytes b;
             b.data = Table{}.bytes();
             b.i32(1).str("main").i32(3).i32(0);
             return b.data;
         },
         12},
        {"stage naming a label out of range",
         [] {
             Table t;
             // The default table holds one label, so 0 is valid and 1 is just past the end.
             t.stages = {{{"main", {0, 1}}}};
             return t.bytes();
         },
         12},
        {"stage naming a negative label",
         [] {
             Table t;
             t.stages = {{{"main", {-1, 0}}}};
             return t.bytes();
         },
         12},
    };
    for (const auto& c : cases) {
        SoundTable table;
        std::vector<unsigned char> bytes = c.bytes();
        EXPECT_EQ(parse(bytes, table), c.code) << c.what;
        EXPECT_EQ(table.isLoaded(), c.code == 0) << c.what;
        table.unload();  // a partly filled table is freed by the caller
    }
}

// Four endings after the label block must give a loaded table without stages: nothing, a count of
// 0, a count of 8001, and a single byte that is too short for a count. None of them is an error,
// not even the string left unread behind the 8001.
TEST(SoundTableReader, StagesAreOptional) {
    Bytes zeroCount;
    zeroCount.data = Table{}.bytes();
    zeroCount.i32(0);
    Bytes oversized;
    oversized.data = Table{}.bytes();
    oversized.i32(8001).str("ignored");
    Bytes partialCount;
    partialCount.data = Table{}.bytes();
    partialCount.data.push_back(1);
    for (const auto& bytes : {Table{}.bytes(), zeroCount.data, oversized.data, partialCount.data}) {
        SoundTable table;
        ASSERT_EQ(parse(bytes, table), 0);
        EXPECT_EQ(table.getStageCount(), 0);
        EXPECT_EQ(table.getLabel(0)->audioId, 0);  // audio ids are set without stages too
    }
}

TEST(SoundTableReader, ReadsEveryFieldWithItsRules) {
    Table t;
    // "se" stands second, so a lookup stuck at the first entry would show: label a has to take the
    // limit 3 of "se", not the 1 of "bgm".
    t.categories = {{"bgm", 1, 0.5f, 2, "SE"}, {"se", 3, 0.8f, 1, "SE"}};
    sdt_test::Label a;
    a.name = "a";
    a.file = "shared.ogg";
    a.category = "se";
    a.fadeInTime = -20;
    a.fadeOutTime = 150;
    a.pan = -0.25f;
    a.pitch = -300;
    // 0 means that the label has no limit of its own and takes its category's. Label b sets 2 and
    // keeps it.
    a.maxPlaybacks = 0;
    a.group = "";  // a zero length: no group
    // An unknown duck category merely gives index -1, whereas an unknown category of the label
    // itself fails the load with 8.
    a.duckCategory = "nope";
    a.keepPosition = 2;
    sdt_test::Label b = a;
    b.name = "b";
    b.maxPlaybacks = 2;
    b.group = "g";
    b.duckCategory = "bgm";
    b.keepPosition = 0;
    sdt_test::Label c = a;
    c.name = "c";
    c.file = "other.ogg";
    c.category = "bgm";
    t.labels = {a, b, c};
    t.stages = {{{"all", {0, 1, 2}}, {"one", {2, 0}}}};
    SoundTable table;
    ASSERT_EQ(parse(t.bytes(), table), 0);

    const dnsound::_SoundLabel_* la = table.getLabel(0);
    EXPECT_EQ(la->tableId, 3);
    EXPECT_EQ(la->fadeInTime, 0);
    EXPECT_EQ(la->fadeOutTime, 150);
    EXPECT_FLOAT_EQ(la->defaultPan, -1.0f);  // the float reader turns negatives into -1
    EXPECT_FLOAT_EQ(la->tablePan, -1.0f);
    EXPECT_EQ(la->defaultPitch, -1);
    EXPECT_EQ(la->tablePitch, -1);
    EXPECT_EQ(la->maxPlaybacks, 3);  // the category's limit
    EXPECT_EQ(la->groupName, nullptr);
    EXPECT_EQ(la->duckCategory, -1);
    EXPECT_TRUE(la->keepPosition);
    EXPECT_EQ(la->savedPosition, 0);
    // Labels a and b name the same file and both get audio id 0, but the flag is expected on a,
    // the first of the two, and not on b.
    EXPECT_TRUE(la->sharedAudio);
    EXPECT_EQ(la->audioId, 0);

    const dnsound::_SoundLabel_* lb = table.getLabel(1);
    EXPECT_EQ(lb->maxPlaybacks, 2);
    EXPECT_STREQ(lb->groupName, "g");
    EXPECT_EQ(lb->duckCategory, 0);
    EXPECT_FALSE(lb->keepPosition);
    EXPECT_FALSE(lb->sharedAudio);
    EXPECT_EQ(lb->audioId, 0);  // the first label with the same file
    EXPECT_EQ(table.getLabel(2)->audioId, 2);
    EXPECT_EQ(table.getLabel(2)->categoryIndex, 0);

    EXPECT_EQ(table.getCategory(1)->masterIndex, 0);
    EXPECT_FLOAT_EQ(table.getCategory(0)->tableVolume, 0.5f);
    EXPECT_FLOAT_EQ(table.getCategory(0)->volume, 1.0f);
    EXPECT_FLOAT_EQ(table.getCategory(0)->duckVolume, 1.0f);
    ASSERT_EQ(table.getStageCount(), 2);
    EXPECT_EQ(table.getStage(1)->labelCount, 2);
    EXPECT_EQ(table.getStage(1)->labels[0], 2);
}

TEST(SoundTableReader, AnOverlongStringIsAbsentAndOnlyItsLengthIsRead) {
    // A group of length 600 counts as no group; the fields after it still line up.
    Bytes b = headerUpToLabels();
    // The 5 right after the length 600 has to be read as the priority. A reader that skipped 600
    // bytes would run off the end, since just 19 four-byte values, 76 bytes, follow the length.
    b.i32(1).str("a").str("a.ogg").i32(1).f32(0.7f).str("se").i32(600).i32(5);
    // The third of these nine values is the fade-in time, so a reader one field out of step would
    // find 0 there instead of 40.
    for (int i = 0; i < 9; ++i) b.i32(i == 2 ? 40 : 0);  // loops, fades, pan, pitch, limits
    b.i32(0).i32(0).i32(0).i32(0).f32(0.5f).i32(0).i32(0).i32(0).i32(0);
    SoundTable table;
    ASSERT_EQ(parse(b.data, table), 0);
    EXPECT_EQ(table.getLabel(0)->groupName, nullptr);
    EXPECT_EQ(table.getLabel(0)->priority, 5);
    EXPECT_EQ(table.getLabel(0)->fadeInTime, 40);
    EXPECT_FLOAT_EQ(table.getLabel(0)->duckVolume, 0.5f);
}

TEST(SoundTableReader, LookupsAndCopies) {
    Table t;
    t.labels = {{}, {}};
    t.labels[0].name = "same";
    t.labels[1].name = "same";
    SoundTable table;
    EXPECT_EQ(table.getLabel(0), nullptr);
    dnsound::_SoundLabel_ copies[2];
    EXPECT_EQ(table.copyLabel(copies, 1, 0), dnsound::kTableNotLoaded);
    ASSERT_EQ(parse(t.bytes(), table), 0);
    EXPECT_EQ(parse(t.bytes(), table), dnsound::kTableAlreadyLoaded);
    EXPECT_EQ(table.getLabelIndex("same"), 0);
    EXPECT_EQ(table.getLabelIndex("other"), -1);
    EXPECT_EQ(table.getLabel(-1), nullptr);
    EXPECT_EQ(table.getLabel(2), nullptr);
    EXPECT_EQ(table.getMaster("SE"), table.getMaster(0));
    // There are two labels, so a request that reaches index 2 is out of range, while the next one
    // stays at index 1.
    EXPECT_EQ(table.copyLabel(copies, 2, 1), dnsound::kTableCopyRange);
    EXPECT_EQ(table.copyLabel(copies, 1, 1), dnsound::kTableOk);
    // This compares pointers, not text. Both labels are called "same", so a comparison of
    // characters would pass for the wrong label too.
    EXPECT_EQ(copies[0].name, table.getLabel(1)->name);  // strings are shared
    table.unload();
    EXPECT_EQ(table.getLabelCount(), 0);
    EXPECT_FALSE(table.isLoaded());
}

TEST(SoundTableReader, LoadsFromAFile) {
    SoundTable table;
    // A failed open must leave the table unloaded, because the same object loads the real file
    // below.
    EXPECT_EQ(table.load("/nonexistent/table.sdt", 0), dnsound::kTableCannotOpen);
    const std::string path = std::string(CAPTURE_DIR) + "/reader_test.sdt";
    std::vector<unsigned char> bytes = Table{}.bytes();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    // Closing flushes the buffered bytes; a load before this could see an incomplete file.
    std::fclose(f);
    EXPECT_EQ(table.load(path.c_str(), 7), 0);
    EXPECT_EQ(table.getLabel(0)->tableId, 7);
    EXPECT_EQ(table.load(path.c_str(), 7), dnsound::kTableAlreadyLoaded);
}

TEST(AudioHashTable, KeepsTheFirstValueAndFindsEveryName) {
    dnsound::AudioHashTable names(8);
    names.setValue("card", 1);
    names.setValue("card", 2);
    // The letters of both names add up to 410, so the sum cannot tell them apart and the names
    // themselves have to be compared.
    names.setValue("drac", 3);          // same byte sum: same chain
    // With signed characters the bytes are -29, -127 and -126, together -282. A plain remainder by
    // 8 would be -2, which is no index of a chain.
    names.setValue("\xe3\x81\x82", 4);  // bytes above 127 sum to a negative value
    EXPECT_EQ(names.getValue("card"), 1);
    EXPECT_EQ(names.getValue("drac"), 3);
    EXPECT_EQ(names.getValue("\xe3\x81\x82"), 4);
    EXPECT_EQ(names.getValue("missing"), -1);
    dnsound::AudioHashTable empty(0);  // a table of no names still answers
    EXPECT_EQ(empty.getValue("x"), -1);
}
