// Fuzz entry point for the statistics file reader: whatever bytes a file
// holds, reading must stay within them, and a record it accepts must write
// back to exactly the bytes it was read from (trailing bytes aside).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "records/stat_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    auto record = StatData::parse(0, 1, bytes);
    if (!record) return 0;
    const std::vector<std::uint8_t> again = record->serialize();
    if (again.size() > bytes.size() || !std::equal(again.begin(), again.end(), bytes.begin())) {
        std::fprintf(stderr, "stat_data_fuzzer: an accepted record does not write back to its bytes\n");
        std::abort();
    }
    return 0;
}
