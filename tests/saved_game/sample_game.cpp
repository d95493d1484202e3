#include "sample_game.h"

#include <cstdint>
#include <numeric>
#include <utility>

namespace {

// Fisher-Yates with a fixed LCG, so the fixture is the same everywhere.
std::array<int, 52> seededDealRecord() {
    std::array<int, 52> deal{};
    std::iota(deal.begin(), deal.end(), 0);
    std::uint32_t state = 20240611u;
    for (int i = 51; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        std::swap(deal[i], deal[state % static_cast<std::uint32_t>(i + 1)]);
    }
    return deal;
}

Move record(Position to, Position from, int scoreBefore, bool special, int count = 0) {
    return Move{std::move(to), std::move(from), scoreBefore, special, count};
}

void draw(SavedGame& g, int drawCount) {
    Move m = record({"flipped", 0, 0}, {"waste", 0, 0}, g.score, true);
    for (int i = 0; i < drawCount && !g.stock.empty(); ++i) {
        g.waste.push_back(g.stock.back());
        g.stock.pop_back();
        ++m.count;
    }
    g.history.push_back(m);
    ++g.moves;
}

void recycle(SavedGame& g) {
    Move m = record({}, {"flipped", 0, static_cast<int>(g.waste.size())}, g.score, true);
    g.stock.assign(g.waste.rbegin(), g.waste.rend());
    g.waste.clear();
    m.to = {"waste", 0, static_cast<int>(g.stock.size())};
    g.history.push_back(m);
    ++g.moves;
}

}  // namespace

SavedGame freshDeal() {
    SavedGame g;
    g.dealRecord = seededDealRecord();
    g.stock.assign(g.dealRecord.begin(), g.dealRecord.end());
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
    g.history.push_back(record({"tableau", 0, 1}, {"flipped", 0, wasteTop}, g.score, false));
    g.columns[0].push_back({g.waste.back(), true});
    g.waste.pop_back();
    g.score += 5;
    ++g.moves;

    // Column 1's top card to foundation 2, uncovering a face-down card.
    g.history.push_back(record({"foundation", 2, 0}, {"tableau", 1, 1}, g.score, false));
    g.foundations[2].push_back(g.columns[1].back().id);
    g.columns[1].pop_back();
    g.score += 10;
    ++g.moves;
    g.history.push_back(record({"tableau", 1, 0}, {"tableau", 1, 0}, g.score, true));
    g.columns[1].back().faceUp = true;
    g.score += 5;

    while (!g.stock.empty()) draw(g, 3);
    recycle(g);
    for (int i = 0; i < 3; ++i) draw(g, 3);

    g.score = -37;  // a negative score shows the sign is kept
    g.roundScore = 120;
    g.playTimeMs = 83456.789;
    g.shortTime = saved_game::shortTimeOf(g.playTimeMs);
    return g;
}
