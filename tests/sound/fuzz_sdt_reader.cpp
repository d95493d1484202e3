// libFuzzer target: any bytes given to the table reader and to the tool's
// decoder; a table the decoder follows must encode back to the same bytes.
// A table the reader takes is also added to and updated into another table,
// as the engine does with the tables a game adds at run time.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "sdt_builder.h"
#include "sdt_document.h"
#include "sound/table/sound_table.h"

namespace {

// The table the fuzzed one is merged into: a master and a category the
// fuzzer may name or not, one label and one stage.
const std::vector<unsigned char>& baseTable() {
    static const std::vector<unsigned char> bytes = [] {
        sdt_test::Table t;
        t.stages = {{{"game", {0}}}};
        return t.bytes();
    }();
    return bytes;
}

void mergeIntoBase(const std::uint8_t* data, int size) {
    dnsound::SoundTable base;
    if (base.loadData(baseTable().data(), static_cast<int>(baseTable().size()), 0) != 0) {
        std::abort();
    }
    dnsound::SoundTable added;
    if (added.loadData(data, size, 1) != dnsound::kTableOk) return;
    base.merge(added);
    for (int i = 0; i < base.getLabelCount(); ++i) base.getLabelIndex(base.getLabel(i)->name);
    dnsound::SoundTable update;
    if (update.loadData(data, size, 0) == dnsound::kTableOk) base.update(update);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 20)) return 0;
    mergeIntoBase(data, static_cast<int>(size));
    std::vector<std::uint8_t> bytes(data, data + size);
    sdt::RawTable raw;
    if (sdt::decode(bytes, raw) == 0 && sdt::encode(raw) != bytes) std::abort();
    return 0;
}
