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

std::vector<int>& Table::cards(Pile pile) { return const_cast<std::vector<int>&>(std::as_const(*this).cards(pile)); }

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
    for (int i = cardsDrawn(drawCount, int(stock.size())); i > 0; --i) {
        drawn.push_back(stock.back());
        waste.push_back(stock.back());
        stock.pop_back();
    }
    return drawn;
}

void Table::recycle() {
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

int Table::turnOverTop(int column) {
    const auto& held = columns[column];
    if (held.empty() || faceDown[column] < int(held.size())) return kNoCard;
    --faceDown[column];
    return held.back();
}

}  // namespace table
