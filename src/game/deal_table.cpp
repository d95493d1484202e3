/*
 * Reads, checks and writes the table of ready-made deals, and appends seed records to a log.
 * Reading goes from a size-limited file through parseDealTable, which rejects the whole table if
 * one deal is bad. Writing encodes everything in memory first, then hands it over in one piece.
 */
#include "game/deal_table.h"

#include "engine/files.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace deal_table {
namespace {

void putInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
    auto bits = static_cast<std::uint32_t>(value);
    // The lowest byte goes first, whatever the machine's own order: 258 becomes 2, 1, 0, 0.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

// Needs at least four bytes; parseDealTable checks that before calling.
std::int32_t getInt32(std::span<const std::uint8_t> bytes) {
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) bits = (bits << 8) | bytes[i];
    return static_cast<std::int32_t>(bits);
}

}  // namespace

bool isPermutation(const Deal& deal) {
    std::array<bool, kDealSize> seen{};
    for (std::uint8_t id : deal) {
        // The range test must come first, as id indexes seen. With 52 ids, all in range and none
        // repeated, none can be missing.
        if (id >= kDealSize || seen[id]) return false;
        seen[id] = true;
    }
    return true;
}

std::optional<std::vector<Deal>> parseDealTable(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4) return std::nullopt;
    const std::int32_t count = getInt32(bytes);
    // Compare in 64 bits: a huge count must not wrap around the size check.
    if (count <= 0 || 4 + std::uint64_t(count) * kDealSize > bytes.size()) return std::nullopt;
    std::vector<Deal> deals(count);
    for (std::int32_t k = 0; k < count; ++k) {
        const auto* first = bytes.data() + 4 + std::size_t(k) * kDealSize;
        std::copy(first, first + kDealSize, deals[k].begin());
        if (!isPermutation(deals[k])) return std::nullopt;
    }
    return deals;
}

std::optional<std::vector<Deal>> readDealTable(const std::string& path) {
    // Some hundred thousand deals: far more than any table we make.
    constexpr std::size_t kLargestTable = std::size_t{64} << 20;
    auto read = engine::Files::readBounded(path, kLargestTable);
    if (read.status != engine::Files::Read::Status::Read) return std::nullopt;
    return parseDealTable(read.bytes);
}

std::vector<std::uint8_t> encodeDealTable(const std::vector<Deal>& deals) {
    std::vector<std::uint8_t> out;
    out.reserve(4 + deals.size() * kDealSize);
    putInt32(out, static_cast<std::int32_t>(deals.size()));
    for (const Deal& deal : deals) out.insert(out.end(), deal.begin(), deal.end());
    return out;
}

bool writeDealTable(const std::string& path, const std::vector<Deal>& deals) {
    const std::vector<std::uint8_t> bytes = encodeDealTable(deals);
    return engine::Files::writeAtomically(path, bytes.data(), bytes.size());
}

bool appendSeedLogRecord(const std::string& path, int drawCount, std::uint32_t seed) {
    // A draw count of 3 and seed 12 give the text "3-12" and a newline, so the length is 5 and the
    // record 9 bytes.
    const std::string text = std::to_string(drawCount) + "-" + std::to_string(seed) + "\n";
    std::vector<std::uint8_t> record;
    putInt32(record, static_cast<std::int32_t>(text.size()));
    record.insert(record.end(), text.begin(), text.end());
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(record.data()), std::streamsize(record.size()));
    // Flushing before the stream is tested lets a failed write of buffered bytes show in the
    // result.
    out.flush();
    return bool(out);
}

}  // namespace deal_table
