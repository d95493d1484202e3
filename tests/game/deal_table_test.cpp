/*
 * Builds deal tables in memory, a four-byte little-endian count followed by 52 card ids a deal,
 * and checks that the parser returns whole ones in order and refuses damaged ones.
 */
#include "game/deal_table.h"

#include <gtest/gtest.h>
#include <numeric>

namespace {

// The count and the number of deals written are separate, so a table can claim more or fewer than
// it holds.
std::vector<std::uint8_t> table(std::int32_t count, int deals) {
    std::vector<std::uint8_t> bytes = {
        static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8),
        static_cast<std::uint8_t>(count >> 16), static_cast<std::uint8_t>(count >> 24)};
    // 7 shares no factor with 52, so each deal holds every id once; deal k starts with id k.
    for (int k = 0; k < deals; ++k)
        for (int i = 0; i < 52; ++i) bytes.push_back(static_cast<std::uint8_t>((i * 7 + k) % 52));
    return bytes;
}

TEST(DealTableTest, ReadsEveryDealInOrder) {
    auto parsed = DealTable::parse(table(3, 3));
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), 3u);
    EXPECT_EQ(parsed->deal(0)[1], 7);
    EXPECT_EQ(parsed->deal(2)[0], 2);
    // Extra bytes after the last counted deal are not part of the table.
    EXPECT_EQ(DealTable::parse(table(2, 3))->size(), 2u);
}

TEST(DealTableTest, DamagedTablesAreAbsent) {
    auto notAPermutation = table(1, 1);
    // Id 25 now stands twice and 18 is missing.
    notAPermutation[4 + 10] = notAPermutation[4 + 11];
    auto badId = table(1, 1);
    badId[4] = 52;
    const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
        {"empty", {}},
        {"count only", table(0, 0)},
        {"count zero with deals", table(0, 2)},
        {"negative count", table(-1, 2)},
        {"count past the end", table(3, 2)},
        {"huge count", table(0x7fffffff, 1)},
        {"short last deal",
         [] {
             auto t = table(2, 2);
             t.pop_back();
             return t;
         }()},
        {"card twice", notAPermutation},
        {"id 52", badId},
    };
    for (const auto& [name, bytes] : cases) EXPECT_FALSE(DealTable::parse(bytes)) << name;
}

}  // namespace
