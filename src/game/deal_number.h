#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "table/table_size.h"

// The number a player shares to play a deal again. Numbers below
// kFirstSeed name an entry of the winnable-deal table (deal n is entry
// n - 1); kFirstSeed and above are the seed of a random shuffle. Seeds come
// from the clock in seconds, which passed kFirstSeed in January 1970, so
// the two ranges never meet.
namespace deal_number {

inline constexpr std::uint32_t kNone = 0;
inline constexpr std::uint32_t kFirstSeed = 1'000'000;
// "currentDeal" in the writable directory: the number as decimal text and a
// newline, beside the saved game and deleted with it.
inline constexpr const char* kFile = "currentDeal";

inline bool isTableDeal(std::uint32_t number) { return number != kNone && number < kFirstSeed; }
inline std::uint32_t ofTableEntry(std::size_t entry) { return static_cast<std::uint32_t>(entry + 1); }
inline std::size_t tableEntryOf(std::uint32_t number) { return number - 1; }
// Whether a table entry can be given a number at all.
inline bool tableEntryHasNumber(std::size_t entry) { return entry + 1 < kFirstSeed; }

// The stock order a random shuffle from this seed gives, the card dealt
// first last: what the deal record holds after the deal.
std::array<int, kCardCount> shuffledOrder(std::uint32_t seed);

// Digits only, 1 to 4294967295; nothing for anything else.
std::optional<std::uint32_t> parse(const std::string& text);
std::string text(std::uint32_t number);

}  // namespace deal_number
