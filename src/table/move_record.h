#pragma once
// The undo history's records: where each card of an action was and went.
#include "table/pile.h"

namespace table {

// Where a card was or went.
struct Position {
    Position() = default;
    Position(PileKind kind, int pileIndex, int pilePlace) : pile(kind), index(pileIndex), place(pilePlace) {}

    PileKind pile = PileKind::Stock;
    int index = 0;  // column 0..6 or foundation 0..3; 0 for stock and waste
    int place = 0;  // index within the pile, 0 = bottom
};

// One entry of the undo history.
struct Move {
    Position to;
    Position from;
    int scoreBefore = 0;
    bool special = false;  // a draw, a recycle or the turning over of an uncovered card
    int count = 0;         // cards drawn, for a draw
};

// A special record that turned over the column card its placement uncovered.
inline bool isTurnOver(const Move& record) { return record.special && record.to.pile == PileKind::Column; }
// A special record of a recycle (the waste back to the stock) or of a draw.
inline bool isRecycle(const Move& record) { return record.special && record.to.pile == PileKind::Stock; }
inline bool isDraw(const Move& record) { return record.special && record.to.pile == PileKind::Waste; }

}  // namespace table
