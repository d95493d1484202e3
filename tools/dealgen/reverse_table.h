#pragma once
#include <array>
#include <vector>

#include "table/card_id.h"
#include "table/table_size.h"

// The table the generator plays backwards: cards by id with their links, and
// the piles that hold them; what may lie on what is the model's
// (table/move_rules.h). It knows nothing of drawing or of the game scene.
namespace dealgen {

using table::cardId;
using table::kNoCard;

struct TableCard {
    int next = kNoCard;      // the card lying directly on this one
    int previous = kNoCard;  // the card this one lies on
    bool faceUp = false;
};

struct ReverseTable {
    std::array<TableCard, kCardCount> cards{};
    std::array<std::vector<int>, kColumns> columns;  // index 0 = bottom
    std::vector<int> stock;                          // last = top, drawn first
    std::vector<int> waste;                          // last = top

    // Empties every pile; every card unlinked and face down.
    void clear();

    int top(int column) const { return columns[column].empty() ? kNoCard : columns[column].back(); }
    // Cards reached from the column's top card through previous links, the top included.
    int chainLength(int column) const;
    int stockAndWasteSize() const { return int(stock.size() + waste.size()); }

    // Cuts the link between a card and the one it lies on.
    void unlinkBelow(int id);
    void link(int below, int above);
};

}  // namespace dealgen
