#pragma once
// Dealing from a deal record: the 52 card ids in the stock's order before the
// deal, index 51 dealt first. Column i gets i + 1 cards, the last face up;
// the rest stay in the stock.
#include <array>
#include <cstdint>

#include "table/table.h"

namespace table {

inline constexpr int kCardsLeftAfterDeal = kCardCount - kColumns * (kColumns + 1) / 2;  // 24, the stock

using DealRecord = std::array<int, kCardCount>;

Table dealt(const DealRecord& record);
Table dealt(const std::array<std::uint8_t, kCardCount>& record);
// The record that deals a table as it stands right after a deal; only such a
// table has one.
DealRecord dealRecordOf(const Table& fresh);

}  // namespace table
