/*
 * Builds a starting table from a deal record and checks a table before the solver packs it into
 * its compact form. Dealing takes cards from the record's end, and what is left becomes the stock
 * with its top card at the back. The check protects the fixed-size arrays and the card arithmetic
 * of the compact state; an empty string means the table passed.
 */
#include <array>
#include <string>

#include "solver/search_state.h"
#include "solver/solver.h"

namespace solver {

Position positionFromDeal(const std::array<std::uint8_t, 52>& deal) {
    Position position;
    int next = 51;  // the deal record's last entry is dealt first
    for (int column = 0; column < kColumns; ++column) {
        // Column 0 gets deal[51], column 1 gets deal[50] and deal[49], and so on; only the last
        // card of each lies face up.
        for (int j = 0; j <= column; ++j) position.columns[column].push_back(deal[next--]);
        position.faceDown[column] = column;
    }
    position.stock.assign(deal.begin(), deal.begin() + next + 1);
    return position;
}

std::string validatePosition(const Position& position) {
    // Shared by all piles, so a card lying in two different piles is caught too.
    std::array<int, 52> seen{};
    auto count = [&seen](const std::vector<int>& pile) {
        for (int id : pile) {
            if (id < 0 || id > 51) return "card id " + std::to_string(id) + " is not 0..51";
            if (seen[id]++) return "card " + std::to_string(id) + " lies twice";
        }
        return std::string();
    };
    for (int c = 0; c < kColumns; ++c) {
        const auto& column = position.columns[c];
        if (std::string error = count(column); !error.empty()) return error;
        const int faceDown = position.faceDown[c];
        const std::string name = "column " + std::to_string(c);
        if (faceDown < 0 || faceDown > int(column.size())) return name + ": bad face-down count";
        if (!column.empty() && faceDown == int(column.size())) return name + ": the top card is face down";
        // The compact state has room for 13 face-up cards in a column.
        if (column.size() - faceDown > 13) return name + ": too many face-up cards";
        for (std::size_t i = faceDown + 1; i < column.size(); ++i)
            if (!SearchState::fitsOn(column[i], column[i - 1])) return name + ": the face-up cards are not a run";
    }
    for (int f = 0; f < kFoundations; ++f) {
        const auto& pile = position.foundations[f];
        if (std::string error = count(pile); !error.empty()) return error;
        for (std::size_t i = 0; i < pile.size(); ++i)
            if (suitOf(pile[i]) != suitOf(pile[0]) || rankOf(pile[i]) != int(i) + 1)
                return "foundation " + std::to_string(f) + " is not built up from its ace in one suit";
    }
    if (std::string error = count(position.stock); !error.empty()) return error;
    if (std::string error = count(position.waste); !error.empty()) return error;
    for (int id = 0; id < 52; ++id)
        if (!seen[id]) return "card " + std::to_string(id) + " is missing";
    return {};
}

}  // namespace solver
