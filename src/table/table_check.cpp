/*
 * Walks a table pile by pile and answers with a message for the first problem it meets, or an
 * empty string. One tally of card ids runs through the whole walk: columns are counted and checked
 * first, then foundations, then stock and waste. Each pile is counted before its suits and numbers
 * are looked at, so the rank and suit rules get only ids in range. Only when all piles are in the
 * tally can the last step tell which card is missing.
 */
#include "table/table_check.h"

#include <array>

namespace table {

std::string inconsistency(const Table& table) {
    std::array<int, kCardCount> seen{};
    // Returns a std::string on every path, the good one included, because a lambda without a
    // declared return type needs all its returns to agree.
    auto count = [&seen](const std::vector<int>& pile) {
        for (int id : pile) {
            // Has to come before the tally, since the id is used as an index into it.
            if (id < 0 || id >= kCardCount) return "card id " + std::to_string(id) + " is not 0..51";
            // The increment yields the old count: 0 the first time a card is met, 1 the second,
            // which is the error. The tally is shared, so a card that lies both in a column and in
            // the waste is caught too.
            if (seen[id]++) return "card " + std::to_string(id) + " lies twice";
        }
        return std::string();
    };
    for (int c = 0; c < kColumns; ++c) {
        const auto& column = table.columns[c];
        if (std::string error = count(column); !error.empty()) return error;
        const int faceDown = table.faceDown[c];
        const std::string name = "column " + std::to_string(c);
        // The lines below subtract and index with this count, so it must lie within the column
        // first; otherwise the unsigned subtraction could wrap round.
        if (faceDown < 0 || faceDown > int(column.size())) return name + ": bad face-down count";
        // An empty column passes with a count of 0; any other needs at least one face-up card.
        if (!column.empty() && faceDown == int(column.size())) return name + ": the top card is face down";
        if (column.size() - faceDown > kCardsPerSuit) return name + ": too many face-up cards";
        // Compares each face-up card with the one beneath it, starting at the second. With 5 cards
        // and 2 face down, places 3 and 2 are compared, then 4 and 3; the face-down cards may lie
        // in any order.
        for (std::size_t i = faceDown + 1; i < column.size(); ++i)
            if (!liesOn(column[i], column[i - 1])) return name + ": the face-up cards are not a run";
    }
    for (int f = 0; f < kFoundations; ++f) {
        const auto& pile = table.foundations[f];
        if (std::string error = count(pile); !error.empty()) return error;
        // The card at place i must have number i + 1 and the bottom card's suit, so three cards
        // have to be ace, 2, 3 from the bottom up. An empty foundation passes.
        for (std::size_t i = 0; i < pile.size(); ++i)
            if (suitOf(pile[i]) != suitOf(pile[0]) || numberOf(pile[i]) != int(i) + 1)
                return "foundation " + std::to_string(f) + " is not built up from its ace in one suit";
    }
    // Stock and waste may hold their cards in any order, so counting them is the whole check.
    if (std::string error = count(table.stock); !error.empty()) return error;
    if (std::string error = count(table.waste); !error.empty()) return error;
    // No id was counted twice by now, so finding each one at all proves the deck is complete.
    for (int id = 0; id < kCardCount; ++id)
        if (!seen[id]) return "card " + std::to_string(id) + " is missing";
    return {};
}

}  // namespace table
