// Runs the deal table fuzz entry point without libFuzzer: over the seed
// corpus, the shipped table, and every one-byte change and every cut of a
// small table, so each build exercises it.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <numeric>

#include "game/deal_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(DealTableFuzzReplay, SeedCorpusAndTheShippedTable) {
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VERDANELL_DEAL_TABLE_CORPUS)) {
        Bytes input = readFile(entry.path());
        LLVMFuzzerTestOneInput(input.data(), input.size());
        ++seeds;
    }
    EXPECT_GE(seeds, 3);
    Bytes shipped = readFile(VERDANELL_SOLVABLE);
    ASSERT_TRUE(deal_table::parseDealTable(shipped));
    LLVMFuzzerTestOneInput(shipped.data(), shipped.size());
}

TEST(DealTableFuzzReplay, EveryOneByteChangeAndEveryCutOfASmallTable) {
    deal_table::Deal deal{};
    std::iota(deal.begin(), deal.end(), 0);
    const Bytes table = deal_table::encodeDealTable({deal, deal});
    for (std::size_t offset = 0; offset < table.size(); ++offset) {
        for (int value = 0; value < 256; ++value) {
            Bytes input = table;
            input[offset] = static_cast<std::uint8_t>(value);
            LLVMFuzzerTestOneInput(input.data(), input.size());
        }
    }
    for (std::size_t size = 0; size <= table.size(); ++size) LLVMFuzzerTestOneInput(table.data(), size);
}

}  // namespace
