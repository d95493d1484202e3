// Every step of the generator's backward play, read forwards, is a move a
// player may make, so every deal it makes can be won. The test replays the
// generator's loop through its public steps and checks each step forwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "dealgen/deal_generator.h"
#include "table/move_rules.h"

namespace {

using dealgen::DealGenerator;

struct Piles {
    std::array<std::vector<int>, 7> columns;
    std::vector<int> stock, waste;
    bool operator==(const Piles&) const = default;
};

Piles piles(const dealgen::ReverseTable& table) { return {table.columns, table.stock, table.waste}; }

bool fits(int id, const std::vector<int>& column) {
    return table::columnTakes(column.empty() ? table::kNoCard : column.back(), id);
}

// Whether `after` follows from `before` by one action of a player (a run of
// draws counts as one), with faceDown[c] cards of column c face down; updates
// faceDown on success.
bool forwardStep(const Piles& before, const Piles& after, std::array<int, 7>& faceDown, int draw) {
    if (before == after) return true;
    if (before.columns == after.columns) {
        Piles p = before;
        if (p.stock.empty() && !p.waste.empty()) {
            p.stock.assign(p.waste.rbegin(), p.waste.rend());
            p.waste.clear();
            return p == after;
        }
        while (!p.stock.empty()) {
            for (int i = 0; i < draw && !p.stock.empty(); ++i) {
                p.waste.push_back(p.stock.back());
                p.stock.pop_back();
            }
            if (p == after) return true;
        }
        return false;
    }
    auto reveal = [&](const Piles& p, int column) {
        if (column >= 0 && int(p.columns[column].size()) == faceDown[column] && faceDown[column] > 0)
            --faceDown[column];
    };
    for (int t = 0; t < 7; ++t) {
        if (!before.waste.empty() && fits(before.waste.back(), before.columns[t])) {
            Piles p = before;
            p.columns[t].push_back(p.waste.back());
            p.waste.pop_back();
            if (p == after) return true;
        }
        for (int s = 0; s < 7; ++s) {
            if (s == t) continue;
            for (int k = faceDown[s]; k < int(before.columns[s].size()); ++k) {
                if (!fits(before.columns[s][k], before.columns[t])) continue;
                Piles p = before;
                p.columns[t].insert(p.columns[t].end(), p.columns[s].begin() + k, p.columns[s].end());
                p.columns[s].resize(k);
                if (p == after) {
                    reveal(p, s);
                    return true;
                }
            }
        }
    }
    return false;
}

// One deal made as generateDeal makes it, with the table after every step.
std::vector<Piles> backwardPlay(DealGenerator& generator) {
    std::vector<Piles> steps;
    generator.clearCards();
    generator.initEndGame();
    steps = {piles(generator.table())};
    int count = 0;
    while (!generator.checkForStartState()) {
        if (count > DealGenerator::kStepLimit) {
            generator.initEndGame();
            steps = {piles(generator.table())};
            count = 0;
        }
        generator.reverseMove();
        ++count;
        steps.push_back(piles(generator.table()));
    }
    generator.undoDraw(false);
    generator.finalizeDeal();
    steps.push_back(piles(generator.table()));
    return steps;
}

TEST(DealGenerator, BackwardPlayReadForwardsIsLegal) {
    for (int draw : {1, 3}) {
        srand48(3);
        DealGenerator generator(draw, [] { return lrand48(); });
        int checked = 0;
        for (int deal = 0; deal < 40; ++deal) {
            const std::vector<Piles> steps = backwardPlay(generator);
            if (!generator.holdsStartLayout()) continue;  // the generator throws these away
            ++checked;
            std::array<int, 7> faceDown{0, 1, 2, 3, 4, 5, 6};
            for (std::size_t i = steps.size() - 1; i > 0; --i)
                ASSERT_TRUE(forwardStep(steps[i], steps[i - 1], faceDown, draw))
                    << "draw " << draw << ", deal " << deal << ", backward step " << i;
            // Forwards the play ends on four finished columns: the deal is won.
            EXPECT_EQ(std::count(faceDown.begin(), faceDown.end(), 0), 7);
        }
        EXPECT_GT(checked, 20) << "draw " << draw;
    }
}

}  // namespace
