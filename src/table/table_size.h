#pragma once
// The table's dimensions: one deck, seven columns, four foundations.

inline constexpr int kCardCount = 52;
inline constexpr int kColumns = 7;
inline constexpr int kFoundations = 4;
