/*
 * Moves cards between the piles of a table and takes such moves back. The back of each pile's
 * vector is its top, and the stock is drawn from there. take and put check neither rules nor
 * places and leave faceDown alone, so after taking from a column the caller uses turnOverTop to
 * uncover its new top card.
 */
#include "table/table.h"

#include <utility>

namespace table {

const std::vector<int>& Table::cards(Pile pile) const {
    switch (pile.kind) {
    case PileKind::Foundation: return foundations[pile.index];
    case PileKind::Column: return columns[pile.index];
    case PileKind::Stock: return stock;
    case PileKind::Waste: break;
    }
    return waste;
}

std::vector<int>& Table::cards(Pile pile) {
    // Casting const away is allowed because this overload runs only on a non-const table.
    return const_cast<std::vector<int>&>(std::as_const(*this).cards(pile));
}

int Table::top(Pile pile) const {
    const auto& held = cards(pile);
    return held.empty() ? kNoCard : held.back();
}

int Table::foundationFor(int card) const {
    for (int f = 0; f < kFoundations; ++f)
        if (foundationAccepts(f, card)) return f;
    return -1;
}

std::vector<int> Table::draw(int drawCount) {
    std::vector<int> drawn;
    // The count is fixed before the stock shrinks. Drawing three from {a, b, c, d} returns d, c, b
    // and leaves b on top of the waste.
    for (int i = cardsDrawn(drawCount, int(stock.size())); i > 0; --i) {
        drawn.push_back(stock.back());
        waste.push_back(stock.back());
        stock.pop_back();
    }
    return drawn;
}

void Table::recycle() {
    // Reversed, so the card at the waste's bottom, drawn first, is drawn first again.
    stock.assign(waste.rbegin(), waste.rend());
    waste.clear();
}

std::vector<int> Table::take(Pile pile, int place) {
    auto& held = cards(pile);
    std::vector<int> taken(held.begin() + place, held.end());
    held.resize(place);
    return taken;
}

void Table::put(Pile pile, const std::vector<int>& moved) {
    auto& held = cards(pile);
    held.insert(held.end(), moved.begin(), moved.end());
}

std::vector<int> Table::undoPlacement(const Move& record) {
    auto& held = cards({record.to.pile, record.to.index});
    const int place = record.to.place;
    if (place < 0 || place >= int(held.size())) return {};
    std::vector<int> moved;
    if (record.to.pile == PileKind::Column && record.from.pile == PileKind::Column) {
        // Place 5 in a column of 8 takes back three cards.
        moved = take({PileKind::Column, record.to.index}, place);
    } else {
        // One card: the record's own, which is its pile's top in any history
        // that play makes.
        moved = {held[place]};
        held.erase(held.begin() + place);
    }
    put({record.from.pile, record.from.index}, moved);
    return moved;
}

// Returns the cards last drawn first, and stops early if the waste runs out.
std::vector<int> Table::undoDraw(int count) {
    std::vector<int> moved;
    for (int i = 0; i < count && !waste.empty(); ++i) {
        moved.push_back(waste.back());
        stock.push_back(waste.back());
        waste.pop_back();
    }
    return moved;
}

void Table::undoRecycle() {
    waste.assign(stock.rbegin(), stock.rend());
    stock.clear();
}

int Table::turnOverTop(int column) {
    const auto& held = columns[column];
    // With 4 cards and 3 face down the top is already up. With 3 and 3 it is turned, leaving 2
    // face down.
    if (held.empty() || faceDown[column] < int(held.size())) return kNoCard;
    --faceDown[column];
    return held.back();
}

}  // namespace table
