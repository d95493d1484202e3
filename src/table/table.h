#pragma once
// The table's piles by card id. In a column the face-down cards lie at the
// bottom and the face-up ones above them; every pile's index 0 is its bottom.
#include <array>
#include <vector>

#include "table/card_id.h"
#include "table/move_record.h"
#include "table/move_rules.h"
#include "table/pile.h"
#include "table/table_size.h"

namespace table {

struct Table {
    std::array<std::vector<int>, kColumns> columns;
    std::array<int, kColumns> faceDown{};  // face-down cards at the bottom of each column
    std::array<std::vector<int>, kFoundations> foundations;
    std::vector<int> stock;  // face down; last = top, drawn first
    std::vector<int> waste;  // face up; last = top, the only playable waste card

    bool operator==(const Table&) const = default;

    const std::vector<int>& cards(Pile pile) const;
    std::vector<int>& cards(Pile pile);
    int top(Pile pile) const;  // kNoCard when the pile is empty

    bool columnAccepts(int column, int card) const {
        return columnTakes(top({PileKind::Column, column}), card);
    }
    bool foundationAccepts(int foundation, int card) const {
        return foundationTakes(top({PileKind::Foundation, foundation}), card);
    }
    // The first foundation that takes the card, as a tap picks it; -1 for none.
    int foundationFor(int card) const;

    // Turns over up to drawCount cards from the stock onto the waste; returns
    // them, the first drawn first.
    std::vector<int> draw(int drawCount);
    // The waste goes back face down: the card drawn first is the stock's top again.
    void recycle();
    // Takes the pile's cards from place on (a column's run, or one card),
    // bottom first.
    std::vector<int> take(Pile pile, int place);
    void put(Pile pile, const std::vector<int>& cards);
    // Turns the column's top card face up when it lies face down; returns
    // that card, or kNoCard when nothing was turned.
    int turnOverTop(int column);
    bool isFaceUp(int column, int place) const { return place >= faceDown[column]; }

    // Undo, one record at a time (turn-overs are the scene's, which knows the
    // faces). A placement's card goes back from `to` to `from`, with its run
    // when it came from a column; returns the cards moved, bottom first, or
    // nothing when the record names no card.
    std::vector<int> undoPlacement(const Move& record);
    // Up to count cards from the waste's top back onto the stock; returns
    // them, the waste's top first.
    std::vector<int> undoDraw(int count);
    // The stock back to the waste as it was before the recycle.
    void undoRecycle();
};

}  // namespace table
