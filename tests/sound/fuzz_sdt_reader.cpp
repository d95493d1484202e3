// libFuzzer target: any bytes given to the table reader and to the tool's
// decoder; a table the decoder follows must encode back to the same bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "sdt_document.h"
#include "sound/table/sound_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 20)) return 0;
    dnsound::SoundTable table;
    table.loadData(data, static_cast<int>(size), 0);
    std::vector<std::uint8_t> bytes(data, data + size);
    sdt::RawTable raw;
    if (sdt::decode(bytes, raw) == 0 && sdt::encode(raw) != bytes) std::abort();
    return 0;
}
