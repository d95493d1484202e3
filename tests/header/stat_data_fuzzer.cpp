// Fuzz entry point for the statistics file reader: whatever bytes a file
// holds, reading must stay within them, and a record it accepts must write
// back to exactly the bytes it was read from (trailing bytes aside). The
// trailing bytes then make a won deal: added to the record, it must leave a
// file that reads back as the record it is.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "records/stat_data.h"
#include "records/won_deal.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "stat_data_fuzzer: %s\n", what);
    std::abort();
}

// Little-endian words from the bytes after the record, zero once they run out.
struct Tail {
    const std::uint8_t* at;
    std::size_t left;
    std::uint32_t word() {
        std::uint32_t u = 0;
        for (int i = 0; i < 4 && left > 0; ++i, ++at, --left) u |= static_cast<std::uint32_t>(*at) << (8 * i);
        return u;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    auto record = StatData::parse(0, 1, bytes);
    if (!record) return 0;
    const std::vector<std::uint8_t> again = record->serialize();
    if (again.size() > bytes.size() || !std::equal(again.begin(), again.end(), bytes.begin()))
        fail("an accepted record does not write back to its bytes");

    Tail tail{data + again.size(), size - again.size()};
    WonDeal deal;
    deal.finalScore = static_cast<int>(tail.word());
    deal.score = static_cast<int>(tail.word());
    const std::uint32_t timeBits = tail.word();
    float ms;
    std::memcpy(&ms, &timeBits, sizeof ms);
    deal.playMs = ms;
    deal.moves = static_cast<int>(tail.word());
    const std::uint32_t flags = tail.word();
    const int scoreType = static_cast<int>(flags % 3);
    const bool cumulative = (flags >> 2) & 1;
    const int pot = static_cast<int>(tail.word());
    addWinToRecord(*record, deal, scoreType, cumulative, pot, "12/31/2026");

    const std::vector<std::uint8_t> won = record->serialize();
    auto back = StatData::parse(0, 1, won);
    if (!back) fail("a record with a win added writes a file that does not read back");
    if (back->serialize() != won) fail("a record with a win added reads back as another record");
    if (back->getWins() < 1 || back->getCurrentStreak() < 1 ||
        back->getBestStreak() < back->getCurrentStreak())
        fail("a win left the counters behind");
    return 0;
}
