#pragma once
// A card's identity: id = suit * 13 + number - 1, number 1 (ace) .. 13 (king),
// suits 0 diamonds, 1 clubs, 2 hearts, 3 spades.

namespace table {

inline constexpr int kAce = 1;
inline constexpr int kKing = 13;
inline constexpr int kCardsPerSuit = 13;
inline constexpr int kNoCard = -1;  // the top of an empty pile

constexpr int numberOf(int id) { return id % kCardsPerSuit + 1; }
constexpr int suitOf(int id) { return id / kCardsPerSuit; }
constexpr int cardId(int suit, int number) { return suit * kCardsPerSuit + number - 1; }
// Colour is the parity of the suit: diamonds and hearts are red.
constexpr bool isRed(int id) { return suitOf(id) % 2 == 0; }
constexpr bool differentColours(int suitA, int suitB) { return (suitA - suitB) % 2 != 0; }

}  // namespace table
