/*
 * Checks that a statistics record keeps its exact byte layout through reading, changing and
 * writing, and that a damaged file costs neither its old bytes nor a usable record. A small
 * builder composes the expected files by hand, so a mistake shared by the record's own reader and
 * writer still shows. Constructing a record loads the file of its mode, and later changes reach
 * the disk through push(). The remaining tests cover the ranking inside the tables and the date
 * text under a fixed clock and time zone.
 */
#include "records/stat_data.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/clock.h"
#include "engine/files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Bytes as a reader of the format would expect them, built by hand.
struct FileBuilder {
    Bytes bytes;
    // Shifts the value as unsigned, lowest byte first, so a negative number comes out in two's
    // complement: -17 is 0xffffffef and is stored as ef ff ff ff.
    FileBuilder& i32(std::int32_t v) {
        for (int s = 0; s < 32; s += 8)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> s));
        return *this;
    }
    // Copies the bit pattern instead of converting the value: -1.0f is 0xbf800000 and is stored as
    // 00 00 80 bf.
    FileBuilder& f32(float v) {
        std::int32_t bits;
        std::memcpy(&bits, &v, 4);
        return i32(bits);
    }
    // The length goes first as four bytes and no terminator follows the characters, so "-" becomes
    // 01 00 00 00 2d.
    FileBuilder& text(const std::string& t) {
        i32(static_cast<std::int32_t>(t.size()));
        bytes.insert(bytes.end(), t.begin(), t.end());
        return *this;
    }
};

class StatDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes that run side by side out of each
        // other's files. The removal that follows clears what an aborted run may have left under
        // the same name.
        dir_ = std::filesystem::temp_directory_path() /
               ("verdanell_stats_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        engine::Files::setWritableDir(dir_.string());
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Reads raw bytes without skipping white space. A file that cannot be opened gives an empty
    // vector, so equality with a non-empty record also proves that the file exists.
    Bytes fileBytes(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    void writeFile(const std::string& name, const Bytes& b) const {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before a record is constructed on it.
        std::ofstream(dir_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }

    // A record with something in every table, written by hand.
    static Bytes sampleFile() {
        FileBuilder f;
        // The counters fill bytes 0 to 15, the first score 16 to 19 and the length of its text 20
        // to 23. Other tests patch bytes at these offsets, so a change of layout here must be
        // followed there.
        f.i32(12).i32(3).i32(7).i32(-17);
        for (int row = 0; row < 5; ++row) {
            // The tables are filled to different depths (five scores, one Vegas score, two times,
            // three moves), so a reader that mixes them up is noticed.
            f.i32(9000 - row * 1000).text("7/4/2014");
            f.i32(row == 0 ? 48 : -1).text(row == 0 ? "12/31/2025" : "-");
            f.f32(row < 2 ? 95000.5f + row : -1.0f).text(row < 2 ? "1/1/2020" : "blah");
            f.i32(row < 3 ? 90 + row : -1).text(row < 3 ? "2/29/2024" : "-");
        }
        return f.bytes;
    }

    std::filesystem::path dir_;
};

TEST_F(StatDataTest, AMissingFileIsCreatedEmptyUnderItsModesName) {
    const std::tuple<int, int, const char*> modes[] = {{0, 1, "RANDOM_DRAW_ONE_savedata"},
                                                       {0, 3, "RANDOM_DRAW_THREE_savedata"},
                                                       {1, 1, "WINNABLE_DRAW_ONE_savedata"},
                                                       {1, 3, "WINNABLE_DRAW_THREE_savedata"}};
    for (auto [winnable, flipped, name] : modes) {
        StatData record(winnable, flipped);
        EXPECT_EQ(StatData::fileName(winnable, flipped), name);
        // The constructor alone must have created the file, since nothing here calls push().
        ASSERT_TRUE(std::filesystem::exists(dir_ / name)) << name;
        EXPECT_EQ(record.getWins(), 0);
        EXPECT_EQ(record.getCurrentStreak(), 0);
        EXPECT_EQ(record.getBestStreak(), 0);
        EXPECT_EQ(record.getBestCumulative(), -52);
    }
    // The empty record, byte for byte: four counters, then five rows of an
    // empty score "-", Vegas score "-", time -1.0 "blah" and moves "-".
    FileBuilder empty;
    empty.i32(0).i32(0).i32(0).i32(-52);
    for (int row = 0; row < 5; ++row)
        empty.i32(-1).text("-").i32(-1).text("-").f32(-1.0f).text("blah").i32(-1).text("-");
    EXPECT_EQ(fileBytes("RANDOM_DRAW_ONE_savedata"), empty.bytes);
}

TEST_F(StatDataTest, ARecordReadsAndWritesTheSameBytes) {
    writeFile("WINNABLE_DRAW_THREE_savedata", sampleFile());
    StatData record(1, 3);
    EXPECT_EQ(record.getWins(), 12);
    EXPECT_EQ(record.getCurrentStreak(), 3);
    EXPECT_EQ(record.getBestStreak(), 7);
    EXPECT_EQ(record.getBestCumulative(), -17);
    EXPECT_EQ(record.getStandardScores()[4].value, 5000);
    EXPECT_EQ(record.getVegasScores()[0].text, "12/31/2025");
    // 95000.5f + 1 has an exact float representation, so plain equality is enough.
    EXPECT_EQ(record.getTimes()[1].value, 95001.5f);
    EXPECT_EQ(record.getMoves()[2].text, "2/29/2024");
    EXPECT_EQ(record.serialize(), sampleFile());

    record.setCurrentStreak(0);  // a lost deal
    ASSERT_TRUE(record.push());
    Bytes expected = sampleFile();
    // The current streak starts at byte 4. It was 3, so clearing the lowest byte makes it 0, while
    // the best streak of 7 must stay.
    expected[4] = 0;
    EXPECT_EQ(fileBytes("WINNABLE_DRAW_THREE_savedata"), expected);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "WINNABLE_DRAW_THREE_savedata.tmp"));
}

TEST_F(StatDataTest, DamagedOrShortFilesAreKeptAsideAndTheModeStartsFromAnEmptyRecord) {
    const Bytes good = sampleFile();
    std::vector<std::pair<std::string, Bytes>> damaged;
    // Cuts at each byte through the counters and the first entries, then at every seventh byte.
    // The full length is excluded, because that file is valid.
    for (std::size_t n = 0; n < good.size(); n += (n < 40 ? 1 : 7))
        damaged.emplace_back("cut at " + std::to_string(n),
                             Bytes(good.begin(), good.begin() + static_cast<long>(n)));
    Bytes negativeLength = good;
    // These four bytes are the first text length, which now reads as -1.
    negativeLength[20] = 0xff, negativeLength[21] = 0xff, negativeLength[22] = 0xff,
    negativeLength[23] = 0xff;
    damaged.emplace_back("negative text length", negativeLength);
    Bytes hugeLength = good;
    // Only the highest length byte changes: 8 becomes 0x7f000008, far more than the file holds,
    // and adding it to a position could overflow a signed int.
    hugeLength[23] = 0x7f;
    damaged.emplace_back("text longer than the file", hugeLength);
    FileBuilder nan;
    nan.i32(1).i32(1).i32(1).i32(0).i32(-1).text("-").i32(-1).text("-").f32(std::nanf("")).text("blah");
    damaged.emplace_back("time that is not a number", nan.bytes);
    // Sets the sign bit of one counter at a time. The fourth counter, at byte 12, is left out
    // because a negative best cumulative value is valid.
    for (std::size_t counter : {0u, 4u, 8u}) {
        Bytes negative = good;
        negative[counter + 3] = 0x80;
        damaged.emplace_back("negative counter at " + std::to_string(counter), negative);
    }

    for (const auto& [what, bytes] : damaged) {
        // Without this the copy kept in the previous round could pass for the one this round has
        // to make.
        std::filesystem::remove(dir_ / "RANDOM_DRAW_ONE_savedata.damaged");
        writeFile("RANDOM_DRAW_ONE_savedata", bytes);
        StatData record(0, 1);
        EXPECT_EQ(record.getWins(), 0) << what;
        EXPECT_EQ(record.getBestCumulative(), -52) << what;
        EXPECT_EQ(record.getStandardScores().size(), 5u) << what;
        EXPECT_EQ(record.getTimes()[0].text, "blah") << what;
        EXPECT_EQ(fileBytes("RANDOM_DRAW_ONE_savedata.damaged"), bytes) << what;  // kept, byte for byte
        EXPECT_EQ(fileBytes("RANDOM_DRAW_ONE_savedata"), record.serialize()) << what;
    }
    // Trailing bytes after the five rows do not damage the record.
    Bytes longer = good;
    longer.push_back(0);
    writeFile("RANDOM_DRAW_ONE_savedata", longer);
    EXPECT_EQ(StatData(0, 1).getWins(), 12);
}

TEST_F(StatDataTest, ScoresEnterBeforeTheFirstTheyBeatAndTiesGoAfter) {
    StatData record(0, 1);
    auto values = [](const std::vector<Score>& list) {
        std::vector<int> out;
        for (const Score& s : list) out.push_back(s.value);
        return out;
    };
    // Each score beats an empty entry of -1 at least: 400 goes between 500 and 300, and the empty
    // entries are pushed off the end.
    for (int score : {500, 300, 400, 200, 100})
        EXPECT_TRUE(record.addStandardScore(score, "d" + std::to_string(score)));
    EXPECT_EQ(values(record.getStandardScores()), (std::vector<int>{500, 400, 300, 200, 100}));
    EXPECT_FALSE(record.addStandardScore(100, "tie"));  // equal to the fifth: stays out
    EXPECT_TRUE(record.addStandardScore(101, "new"));   // one more: the old fifth drops out
    EXPECT_EQ(values(record.getStandardScores()), (std::vector<int>{500, 400, 300, 200, 101}));
    // The new 400 goes behind the old one and before 300, which pushes 101 out of the five.
    EXPECT_TRUE(record.addStandardScore(400, "second 400"));
    EXPECT_EQ(record.getStandardScores()[1].text, "d400");
    EXPECT_EQ(record.getStandardScores()[2].text, "second 400");

    // A negative Vegas score never enters while the free entries are empty.
    EXPECT_FALSE(record.addVegasScore(-27, "x"));
    // Empty entries hold -1 and a score must be larger to enter, so 0 gets in where -27 did not.
    EXPECT_TRUE(record.addVegasScore(0, "x"));
    EXPECT_EQ(record.getVegasScores()[0].value, 0);

    // Times and moves: before the first larger or empty entry; ties go after.
    for (float t : {90000.0f, 60000.0f, 90000.0f})
        EXPECT_TRUE(record.addTime(t, std::to_string(static_cast<int>(t))));
    EXPECT_EQ(record.getTimes()[0].value, 60000.0f);
    EXPECT_EQ(record.getTimes()[2].value, 90000.0f);
    // Low values rank first here, so the empty -1 has to be recognised as empty and not compared
    // as a number. The list also isn't trimmed: six moves in front of five empty entries make
    // eleven.
    for (int m : {120, 95, 95, 200, 130, 80}) EXPECT_TRUE(record.addMoves(m, "m"));
    EXPECT_EQ(values(record.getMoves()), (std::vector<int>{80, 95, 95, 120, 130, 200, -1, -1, -1, -1, -1}));

    // Only five rows are written.
    ASSERT_TRUE(record.push());
    // The sixth move count, 200, existed only in memory and is gone after reading back.
    StatData again(0, 1);
    EXPECT_EQ(values(again.getMoves()), (std::vector<int>{80, 95, 95, 120, 130}));
    EXPECT_EQ(values(again.getStandardScores()), (std::vector<int>{500, 400, 400, 300, 200}));
}

TEST_F(StatDataTest, EntriesAreDatedMonthDayYearInLocalTime) {
    const char* oldTz = std::getenv("TZ");
    // Copied at once, because setenv() may invalidate the pointer that getenv() returned.
    // Afterwards the pointer is only tested for null, which tells an unset variable from a set
    // one.
    const std::string saved = oldTz ? oldTz : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    engine::Clock::useVirtual(1404432000000.0);  // 2014-07-04 00:00 UTC
    EXPECT_EQ(StatData::dateText(), "7/4/2014");
    // The last second of the year: a zone east of UTC would already give 1/1/2026, just as a zone
    // to the west would turn the midnight above into 7/3/2014.
    engine::Clock::useVirtual(1767225599000.0);  // 2025-12-31 23:59:59 UTC
    EXPECT_EQ(StatData::dateText(), "12/31/2025");
    // The clock is shared by the whole process, so later tests would otherwise keep running at
    // this fixed time.
    engine::Clock::useWall();
    if (oldTz)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

}  // namespace
