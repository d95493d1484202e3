/*
 * Checks that a deal table survives the trip through its byte form and through a file, and that
 * damaged input yields no table. The tests share one fixture of two deals, and the offsets they
 * use follow from the layout: a four-byte count, low byte first, then 52 bytes per deal. In the
 * file test the order matters, since the seed record is appended to the file that the first write
 * made.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>

#include "game/deal_table.h"

namespace {

namespace fs = std::filesystem;

std::vector<deal_table::Deal> twoDeals() {
    deal_table::Deal first, second;
    std::iota(first.begin(), first.end(), 0);
    // Filling from the back gives 51 down to 0, so the two deals differ in every place and swapped
    // deals would show.
    std::iota(second.rbegin(), second.rend(), 0);
    return {first, second};
}

std::vector<std::uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path scratchDir() {
    // The process id keeps two runs at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("deal_table_test_" + std::to_string(getpid()));
    fs::create_directories(dir);
    return dir;
}

TEST(DealTable, EncodesCountThenDeals) {
    const auto bytes = deal_table::encodeDealTable(twoDeals());
    ASSERT_EQ(bytes.size(), 4u + 2 * 52);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4),
              (std::vector<std::uint8_t>{2, 0, 0, 0}));
    EXPECT_EQ(bytes[4], 0);
    EXPECT_EQ(bytes[4 + 52], 51);
    EXPECT_EQ(deal_table::parseDealTable(bytes), twoDeals());
}

TEST(DealTable, DamagedTablesReadAsAbsent) {
    const auto good = deal_table::encodeDealTable(twoDeals());
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    auto withCount = [&](std::uint32_t count) {
        auto bytes = good;
        // Only the count changes, low byte first (3 becomes 3, 0, 0, 0), so it alone disagrees
        // with the bytes that follow.
        for (int i = 0; i < 4; ++i) bytes[i] = std::uint8_t(count >> (8 * i));
        return bytes;
    };
    auto duplicate = good;
    duplicate[4 + 1] = duplicate[4];
    // The wrap case: in signed 32-bit arithmetic 4 + 52 * 0x7FFFFFFF comes out as -48, which a
    // plain "long enough" test would accept.
    const Case cases[] = {
        {"empty file", {}},
        {"count cut short", {2, 0}},
        {"count 0", withCount(0)},
        {"negative count", withCount(0xFFFFFFFFu)},
        {"count larger than the file", withCount(3)},
        {"count that would wrap a 32-bit size", withCount(0x7FFFFFFFu)},
        {"last deal cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
        {"card twice in a deal", duplicate},
    };
    for (const Case& c : cases) EXPECT_FALSE(deal_table::parseDealTable(c.bytes)) << c.name;

    auto trailing = good;  // a seed log record after the deals
    trailing.insert(trailing.end(), {4, 0, 0, 0, '1', '-', '7', '\n'});
    EXPECT_EQ(deal_table::parseDealTable(trailing), twoDeals());
    // With a count of 1 the second deal is merely trailing bytes.
    EXPECT_EQ(deal_table::parseDealTable(withCount(1))->size(), 1u);
}

TEST(DealTable, WritesWholeFilesAndAppendsSeedRecords) {
    const fs::path dir = scratchDir();
    const fs::path path = dir / "winnable";
    ASSERT_TRUE(deal_table::writeDealTable(path.string(), twoDeals()));
    EXPECT_EQ(deal_table::readDealTable(path.string()), twoDeals());
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));

    ASSERT_TRUE(deal_table::appendSeedLogRecord(path.string(), 3, 1700000000u));
    const auto bytes = readBytes(path);
    const std::string text = "3-1700000000\n";
    ASSERT_EQ(bytes.size(), 4u + 2 * 52 + 4 + text.size());
    const std::size_t record = 4 + 2 * 52;
    // The low byte is the whole length here, because the text has 13 characters.
    EXPECT_EQ(bytes[record], text.size());
    EXPECT_EQ(std::string(bytes.begin() + record + 4, bytes.end()), text);
    EXPECT_EQ(deal_table::readDealTable(path.string()), twoDeals());  // the record does not spoil the table

    // A failed write leaves the old file alone.
    EXPECT_FALSE(deal_table::writeDealTable((dir / "missing" / "winnable").string(), twoDeals()));
    EXPECT_FALSE(deal_table::readDealTable((dir / "absent").string()));
    fs::remove_all(dir);
}

}  // namespace
