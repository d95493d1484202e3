#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The deal table file ("solvable" in the assets, "winnable" from the generator):
// a little-endian signed 32-bit count N, then N deals of 52 bytes, each a card id
// in deal-record order (index 51 is dealt first). Bytes after the N deals are
// ignored: the game appends seed log records to "winnable".
namespace deal_table {

constexpr int kDealSize = 52;
using Deal = std::array<std::uint8_t, kDealSize>;

// True when the deal holds every card id 0..51 exactly once.
bool isPermutation(const Deal& deal);

// The deals of a table, or nothing when the table is unusable: shorter than
// its count, a count of 0 or below, or a deal that is not a permutation.
std::optional<std::vector<Deal>> parseDealTable(std::span<const std::uint8_t> bytes);
std::optional<std::vector<Deal>> readDealTable(const std::string& path);

std::vector<std::uint8_t> encodeDealTable(const std::vector<Deal>& deals);

// Writes a temporary file beside path and renames it over path, so a failed
// write never leaves a half-written table. False on any I/O error.
bool writeDealTable(const std::string& path, const std::vector<Deal>& deals);

// Appends one seed log record: a 32-bit length L, then L bytes of text
// "<drawCount>-<seed>\n". False on any I/O error.
bool appendSeedLogRecord(const std::string& path, int drawCount, std::uint32_t seed);

}  // namespace deal_table
