// Fuzz entry point for the deal table reader ("solvable" in the assets,
// "winnable" from the generator). The input is the file as it stands.
//
// Besides not crashing, a table the reader accepts must hold the number of
// deals its count gives, each a permutation of the 52 cards, encode back to
// the bytes it came from, and read the same with bytes appended after it
// (the generator appends seed log records to "winnable").
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "game/deal_table.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "deal_table_fuzzer: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    auto deals = deal_table::parseDealTable(bytes);
    if (!deals) return 0;
    if (deals->empty()) fail("accepted a table without deals");
    for (const auto& deal : *deals)
        if (!deal_table::isPermutation(deal)) fail("accepted a deal that is not a permutation");

    auto again = deal_table::encodeDealTable(*deals);
    if (again.size() > size || !std::equal(again.begin(), again.end(), bytes.begin()))
        fail("accepted table does not encode back to its bytes");
    const std::size_t used = again.size();

    // What follows the deals is not part of the table.
    std::vector<std::uint8_t> longer(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(used));
    longer.insert(longer.end(), {4, 0, 0, 0, '3', '-', '7', '\n'});
    if (deal_table::parseDealTable(longer) != deals) fail("bytes after the deals changed the table");
    return 0;
}
