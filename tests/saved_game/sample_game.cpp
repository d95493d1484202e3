/*
 * Builds saved games by moving cards between plain piles while writing the matching history, so
 * that the two agree. Both games start from the same fixed deal; the helpers then move cards, add
 * a history record and count a move. Positions are taken from pile sizes, so they must be read
 * before the cards move. Nothing here checks the rules of play, and callers must name piles that
 * hold cards.
 */
#include "sample_game.h"

#include <cstdint>
#include <numeric>
#include <utility>

namespace {

// Fisher-Yates with a fixed LCG, so the fixture is the same everywhere.
std::array<int, 52> seededDealRecord() {
    // Starting from 0 to 51 in order and only swapping keeps every card in the deal exactly once.
    // The unsigned state wraps on overflow, which is well defined.
    std::array<int, 52> deal{};
    std::iota(deal.begin(), deal.end(), 0);
    std::uint32_t state = 20240611u;
    for (int i = 51; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        std::swap(deal[i], deal[state % static_cast<std::uint32_t>(i + 1)]);
    }
    return deal;
}

// The score stored is the one before the move, so callers add points only after recording.
Move record(Position to, Position from, int scoreBefore, bool special, int count = 0) {
    return Move{std::move(to), std::move(from), scoreBefore, special, count};
}

// Moves up to drawCount cards and stores how many really moved: with two left, a draw of three has
// a count of 2.
void draw(SavedGame& g, int drawCount) {
    Move m = record({table::PileKind::Waste, 0, 0}, {table::PileKind::Stock, 0, 0}, g.score, true);
    for (int i = 0; i < drawCount && !g.stock.empty(); ++i) {
        g.waste.push_back(g.stock.back());
        g.stock.pop_back();
        ++m.count;
    }
    g.history.push_back(m);
    ++g.moves;
}

void recycle(SavedGame& g) {
    Move m = record({}, {table::PileKind::Waste, 0, static_cast<int>(g.waste.size())}, g.score, true);
    // Copying in reverse puts the first card drawn at the back of the stock again, so the next
    // pass comes in the same order.
    g.stock.assign(g.waste.rbegin(), g.waste.rend());
    g.waste.clear();
    m.to = {table::PileKind::Stock, 0, static_cast<int>(g.stock.size())};
    g.history.push_back(m);
    ++g.moves;
}

// Turns over the card a move uncovered, as play does.
void turnOver(SavedGame& g, int c) {
    auto& column = g.columns[c];
    if (column.empty() || column.back().faceUp) return;
    column.back().faceUp = true;
    const int place = static_cast<int>(column.size()) - 1;
    g.history.push_back(
        record({table::PileKind::Column, c, place}, {table::PileKind::Column, c, place}, g.score, true));
}

void columnToFoundation(SavedGame& g, int c, int f) {
    auto& column = g.columns[c];
    // The foundation's size before the push is the index the card will have there.
    g.history.push_back(record({table::PileKind::Foundation, f, static_cast<int>(g.foundations[f].size())},
                               {table::PileKind::Column, c, static_cast<int>(column.size()) - 1}, g.score,
                               false));
    g.foundations[f].push_back(column.back().id);
    column.pop_back();
    ++g.moves;
    turnOver(g, c);
}

void foundationToColumn(SavedGame& g, int f, int c) {
    auto& foundation = g.foundations[f];
    g.history.push_back(record({table::PileKind::Column, c, static_cast<int>(g.columns[c].size())},
                               {table::PileKind::Foundation, f, static_cast<int>(foundation.size()) - 1},
                               g.score, false));
    g.columns[c].push_back({foundation.back(), true});
    foundation.pop_back();
    ++g.moves;
}

// The card at `place` of column `from`, with the cards on it.
void columnToColumn(SavedGame& g, int from, int place, int to) {
    auto& source = g.columns[from];
    g.history.push_back(record({table::PileKind::Column, to, static_cast<int>(g.columns[to].size())},
                               {table::PileKind::Column, from, place}, g.score, false));
    g.columns[to].insert(g.columns[to].end(), source.begin() + place, source.end());
    source.erase(source.begin() + place, source.end());
    ++g.moves;
    turnOver(g, from);
}

}  // namespace

SavedGame freshDeal() {
    SavedGame g;
    g.dealRecord = seededDealRecord();
    g.stock.assign(g.dealRecord.begin(), g.dealRecord.end());
    // Column i gets i + 1 cards with only the last face up. That deals 28 cards from the back of
    // the stock and leaves 24.
    for (int i = 0; i < 7; ++i) {
        for (int j = 0; j <= i; ++j) {
            g.columns[i].push_back({g.stock.back(), j == i});
            g.stock.pop_back();
        }
    }
    return g;
}

SavedGame sampleGame() {
    SavedGame g = freshDeal();
    draw(g, 3);

    // Waste top onto column 0.
    int wasteTop = static_cast<int>(g.waste.size()) - 1;
    g.history.push_back(
        record({table::PileKind::Column, 0, 1}, {table::PileKind::Waste, 0, wasteTop}, g.score, false));
    g.columns[0].push_back({g.waste.back(), true});
    g.waste.pop_back();
    // The records therefore hold 0, 0, 5 and 15 as their scores, and those after the turned card
    // hold 20.
    g.score += 5;
    ++g.moves;

    // Column 1's top card to foundation 2, uncovering a face-down card.
    g.history.push_back(
        record({table::PileKind::Foundation, 2, 0}, {table::PileKind::Column, 1, 1}, g.score, false));
    g.foundations[2].push_back(g.columns[1].back().id);
    g.columns[1].pop_back();
    g.score += 10;
    ++g.moves;
    g.history.push_back(
        record({table::PileKind::Column, 1, 0}, {table::PileKind::Column, 1, 0}, g.score, true));
    g.columns[1].back().faceUp = true;
    g.score += 5;

    while (!g.stock.empty()) draw(g, 3);
    // The waste holds 23 cards here. Three more draws leave 9 in the waste and 14 in the stock, so
    // neither pile is saved empty.
    recycle(g);
    for (int i = 0; i < 3; ++i) draw(g, 3);

    g.score = -37;  // a negative score shows the sign is kept
    g.roundScore = 120;
    g.playTimeMs = 83456.789;
    // Derived from the play time, so it has to be set after it.
    g.shortTime = saved_game::shortTimeOf(g.playTimeMs);
    return g;
}

SavedGame foundationGame() {
    SavedGame g = freshDeal();
    // Column 3 comes last, so its card is on top of foundation 0 and is the one taken down next.
    for (int c = 6; c >= 3; --c) columnToFoundation(g, c, 0);
    foundationToColumn(g, 0, 1);
    columnToColumn(g, 1, 2, 2);  // the card just taken down, onto column 2
    // Column 2 was dealt three cards and now has four, so place 2 takes the last two and uncovers
    // a face-down card.
    columnToColumn(g, 2, 2, 0);  // a run of two
    columnToFoundation(g, 6, 1);
    columnToFoundation(g, 6, 1);
    draw(g, 1);
    // The waste was empty before the single draw, so its card is at index 0.
    g.history.push_back(
        record({table::PileKind::Foundation, 2, 0}, {table::PileKind::Waste, 0, 0}, g.score, false));
    g.foundations[2].push_back(g.waste.back());
    g.waste.pop_back();
    ++g.moves;
    g.playTimeMs = 1234.5;
    g.shortTime = saved_game::shortTimeOf(g.playTimeMs);
    return g;
}
