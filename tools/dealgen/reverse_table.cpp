/*
 * Empties the table and cuts, joins and counts links between cards; piles and links are stored
 * separately, so callers must keep them in step.
 */
#include "dealgen/reverse_table.h"

namespace dealgen {

void ReverseTable::clear() {
    for (auto& column : columns) column.clear();
    stock.clear();
    waste.clear();
    cards.fill(TableCard{});
}

// An empty column gives 0, since top returns kNoCard.
int ReverseTable::chainLength(int column) const {
    int length = 0;
    for (int id = top(column); id != kNoCard; id = cards[id].previous) ++length;
    return length;
}

void ReverseTable::unlinkBelow(int id) {
    const int below = cards[id].previous;
    if (below != kNoCard) cards[below].next = kNoCard;
    cards[id].previous = kNoCard;
}

void ReverseTable::link(int below, int above) {
    cards[below].next = above;
    cards[above].previous = below;
}

}  // namespace dealgen
