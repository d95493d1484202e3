#pragma once
// What may go where, on card ids alone: the rules that the game, the solver
// and the deal generator share.
#include "table/card_id.h"
#include "table/score_type.h"

namespace table {

// A card may lie on `below` in a column: one lower, the other colour.
constexpr bool liesOn(int card, int below) {
    return numberOf(below) == numberOf(card) + 1 && differentColours(suitOf(below), suitOf(card));
}
// A column whose top card is `top` (kNoCard when empty) takes the card: an
// empty column takes only a king.
constexpr bool columnTakes(int top, int card) {
    return top == kNoCard ? numberOf(card) == kKing : liesOn(card, top);
}
// The next card of a foundation that holds `cardsOfSuit` cards of the card's suit.
constexpr bool followsOnFoundation(int card, int cardsOfSuit) { return numberOf(card) == cardsOfSuit + 1; }
// A foundation whose top card is `top` (kNoCard when empty) takes the card:
// any empty foundation takes any ace, then the same suit one higher.
constexpr bool foundationTakes(int top, int card) {
    if (top == kNoCard) return numberOf(card) == kAce;
    return suitOf(top) == suitOf(card) && followsOnFoundation(card, numberOf(top));
}

// Cards one draw turns over: the draw count, fewer when fewer are left.
constexpr int cardsDrawn(int drawCount, int stockSize) {
    return stockSize < drawCount ? stockSize : drawCount;
}
// Vegas scoring allows no recycle drawing one and two drawing three (one and
// three passes through the stock); the other scorings have no limit.
constexpr bool recycleAllowed(int scoring, int drawCount, int recyclesDone) {
    return !(scoring == kVegasScore && drawCount == recyclesDone + 1);
}

}  // namespace table
