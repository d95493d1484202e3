/*
 * Plays a move list on its own copy of the start position and judges each move by the game's
 * rules. Each check changes the table as it goes and returns an empty string for a legal move or a
 * text naming the broken rule. A move can fail after its cards have been lifted, so the table is
 * unusable after an error, and the replay stops there. What a move claims (its cards, its places,
 * the card it turns over) must also match the table, so a legal move that is wrongly described
 * fails too.
 */
#include "move_checker.h"

#include <algorithm>

namespace move_checker {
namespace {

// Ids run suit by suit, thirteen to a suit: 38 gives number 38 % 13 + 1 = 13 and suit 38 / 13 = 2,
// the king of hearts.
int number(int id) { return id % 13 + 1; }
int suit(int id) { return id / 13; }
bool red(int id) { return suit(id) == 0 || suit(id) == 2; }

struct Table {
    solver::Position p;
    int drawCount;

    std::string draw(const solver::PlayerMove& move) {
        if (p.stock.empty()) return "draw from an empty stock";
        // The back of the stock is its top. The cards are compared in the order they were drawn,
        // and the last draw may name fewer than drawCount.
        std::vector<int> drawn;
        for (int i = 0; i < drawCount && !p.stock.empty(); ++i) {
            drawn.push_back(p.stock.back());
            p.waste.push_back(p.stock.back());
            p.stock.pop_back();
        }
        return drawn == move.cards ? "" : "the draw names other cards than the stock gives";
    }

    std::string recycle() {
        if (!p.stock.empty()) return "recycle while the stock holds cards";
        // Reversing puts the card drawn first at the back again, so the next pass deals the same
        // order. The stock is empty at this point, so the swap also empties the waste.
        std::reverse(p.waste.begin(), p.waste.end());
        p.stock.swap(p.waste);
        return "";
    }

    std::string place(const solver::PlayerMove& move) {
        std::vector<int> cards;
        int uncoveredColumn = -1;
        const auto& from = move.from;
        if (from.pile == table::PileKind::Column) {
            if (from.index < 0 || from.index > 6) return "no such column";
            auto& column = p.columns[from.index];
            // Places count from 0 at the bottom of the column, so the face-up cards start at place
            // faceDown. Everything from the named place upwards moves together.
            if (from.place < p.faceDown[from.index] || from.place >= int(column.size()))
                return "the card is not a face-up column card";
            cards.assign(column.begin() + from.place, column.end());
            column.resize(from.place);
            uncoveredColumn = from.index;
        } else if (from.pile == table::PileKind::Waste) {
            if (p.waste.empty() || from.place != int(p.waste.size()) - 1) return "not the waste's top card";
            cards = {p.waste.back()};
            p.waste.pop_back();
        } else if (from.pile == table::PileKind::Foundation) {
            if (from.index < 0 || from.index > 3) return "no such foundation";
            auto& pile = p.foundations[from.index];
            if (pile.empty() || from.place != int(pile.size()) - 1) return "not a foundation's top card";
            cards = {pile.back()};
            pile.pop_back();
        } else {
            return "cannot take cards from pile kind " + std::to_string(int(from.pile));
        }
        if (cards != move.cards) return "the move names other cards than lie there";

        // The lowest card of the lifted run is the one that has to fit the target.
        const int card = cards.front();
        const auto& to = move.to;
        if (to.pile == table::PileKind::Column) {
            if (to.index < 0 || to.index > 6 ||
                (to.index == from.index && from.pile == table::PileKind::Column))
                return "bad target column";
            auto& column = p.columns[to.index];
            // An empty column takes only a king; otherwise the card is one lower and of the other
            // colour, as a red 12 on a black 13.
            const bool fits =
                column.empty() ? number(card) == 13
                               : number(column.back()) == number(card) + 1 && red(column.back()) != red(card);
            if (!fits) return "the column does not take the card";
            if (to.place != int(column.size())) return "wrong place in the target column";
            column.insert(column.end(), cards.begin(), cards.end());
        } else if (to.pile == table::PileKind::Foundation) {
            // The index is not tied to a suit: an ace may start whichever foundation is empty, and
            // the suit is then fixed by the cards below.
            if (to.index < 0 || to.index > 3 || cards.size() != 1) return "bad foundation move";
            auto& pile = p.foundations[to.index];
            const bool fits =
                pile.empty() ? number(card) == 1
                             : suit(pile.back()) == suit(card) && number(pile.back()) + 1 == number(card);
            if (!fits) return "the foundation does not take the card";
            if (to.place != int(pile.size())) return "wrong place on the foundation";
            pile.push_back(card);
        } else {
            return "cannot put cards on pile kind " + std::to_string(int(to.pile));
        }

        // This waits until the cards are gone. A column of two with one face down has one card
        // left after its top is taken, equal to faceDown, so that card turns over. -1 means none
        // did, and the move must say the same.
        int revealed = -1;
        if (uncoveredColumn >= 0) {
            auto& column = p.columns[uncoveredColumn];
            if (!column.empty() && p.faceDown[uncoveredColumn] == int(column.size())) {
                --p.faceDown[uncoveredColumn];
                revealed = column.back();
            }
        }
        return revealed == move.revealed ? "" : "the move reports another card turned over";
    }
};

}  // namespace

Outcome replay(const solver::Position& start, const std::vector<solver::PlayerMove>& moves, int drawCount) {
    Table table{start, drawCount};
    Outcome outcome;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const auto& move = moves[i];
        std::string error;
        switch (move.kind) {
        case solver::PlayerMove::Kind::Draw: error = table.draw(move); break;
        case solver::PlayerMove::Kind::Recycle: error = table.recycle(); break;
        case solver::PlayerMove::Kind::Place: error = table.place(move); break;
        }
        if (!error.empty()) {
            outcome.legal = false;
            outcome.error = "move " + std::to_string(i) + ": " + error;
            return outcome;
        }
    }
    // Reached only when each move was legal; after an illegal one, won keeps its false.
    outcome.won = std::all_of(table.p.foundations.begin(), table.p.foundations.end(),
                              [](const std::vector<int>& pile) { return pile.size() == 13; });
    return outcome;
}

}  // namespace move_checker
