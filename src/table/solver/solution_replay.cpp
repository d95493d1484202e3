/*
 * Turns the search's compact path into the player's moves by playing it on a full copy of the
 * starting table. Each search move becomes one Place, preceded for a talon card by the draws and
 * recycles that bring it to the waste's top. Places are noted before the piles change, since a
 * move records where its cards lay and where they arrive. The first move that does not fit ends
 * the replay, and moves already written stay in the caller's vector.
 */
#include "table/solver/solution_replay.h"

#include <algorithm>

namespace solver {
namespace {

class Replay {
public:
    Replay(const Position& start, int drawCount, std::vector<PlayerMove>& moves)
        : table_(start), drawCount_(drawCount), moves_(moves) {}

    bool play(const SearchMove& move, std::string& error);

private:
    bool bringToWasteTop(int id);
    bool takeFromColumn(int column, int place, PlayerMove& move);
    bool putOnFoundation(int id, PlayerMove& move);
    void putOnColumn(const std::vector<int>& cards, int column, PlayerMove& move);
    int foundationHolding(int id) const;

    Position table_;
    int drawCount_;
    std::vector<PlayerMove>& moves_;
};

bool Replay::play(const SearchMove& search, std::string& error) {
    PlayerMove move;
    move.kind = PlayerMove::Kind::Place;
    switch (search.kind) {
    case MoveKind::ColumnToFoundation:
    case MoveKind::ColumnToColumn: {
        auto& column = table_.columns[search.from];
        // start counts from the first face-up card, while a place counts from the column's bottom:
        // 4 face down and start 2 give place 6. A foundation move takes the top card, and an empty
        // column gives -1, which the next check rejects.
        const int place = search.kind == MoveKind::ColumnToColumn
                              ? table_.faceDown[search.from] + search.start
                              : int(column.size()) - 1;
        if (place < 0 || place >= int(column.size()) || column[place] != search.card) break;
        // Copied before takeFromColumn removes them from the column.
        const std::vector<int> cards(column.begin() + place, column.end());
        if (!takeFromColumn(search.from, place, move)) break;
        if (search.kind == MoveKind::ColumnToFoundation) {
            if (!putOnFoundation(search.card, move)) break;
        } else {
            putOnColumn(cards, search.to, move);
        }
        moves_.push_back(move);
        return true;
    }
    case MoveKind::TalonToFoundation:
    case MoveKind::TalonToColumn:
        if (!bringToWasteTop(search.card)) break;
        // Read before the pop: in a waste of 5 cards the top has place 4.
        move.from = {table::PileKind::Waste, 0, int(table_.waste.size()) - 1};
        table_.waste.pop_back();
        if (search.kind == MoveKind::TalonToFoundation) {
            if (!putOnFoundation(search.card, move)) break;
        } else {
            putOnColumn({search.card}, search.to, move);
        }
        moves_.push_back(move);
        return true;
    case MoveKind::FoundationToColumn: {
        const int f = foundationHolding(search.card);
        if (f < 0) break;
        move.from = {table::PileKind::Foundation, f, int(table_.foundations[f].size()) - 1};
        table_.foundations[f].pop_back();
        putOnColumn({search.card}, search.to, move);
        moves_.push_back(move);
        return true;
    }
    }
    // Reached by the break of each case whose move did not fit.
    error = "internal: solver move of card " + std::to_string(search.card) + " does not fit the table";
    return false;
}

// Draws, or recycles when the stock is empty, until the card is the waste's top; a card already
// there adds no moves. Each step is written down as it is made, so a failed hunt leaves its draws
// in moves_.
bool Replay::bringToWasteTop(int id) {
    const auto& stock = table_.stock;
    const auto& waste = table_.waste;
    // Two passes through the talon reach any card that a search move named.
    const std::size_t limit = 2 * (stock.size() + waste.size()) + 2;
    for (std::size_t step = 0; step < limit; ++step) {
        // Tested after whole draws, so when drawing three, a card buried within a draw does not
        // count as reached.
        if (!waste.empty() && waste.back() == id) return true;
        PlayerMove move;
        if (stock.empty()) {
            // The waste goes back face down; the card drawn first is on top again.
            move.kind = PlayerMove::Kind::Recycle;
            table_.recycle();
        } else {
            move.kind = PlayerMove::Kind::Draw;
            move.cards = table_.draw(drawCount_);
        }
        moves_.push_back(move);
    }
    return false;
}

bool Replay::takeFromColumn(int column, int place, PlayerMove& move) {
    if (!table_.isFaceUp(column, place)) return false;
    move.from = {table::PileKind::Column, column, place};
    table_.take({table::PileKind::Column, column}, place);
    // Must follow take, since only then can a face-down card be the column's top. If none was
    // turned, revealed keeps its -1.
    if (const int turned = table_.turnOverTop(column); turned != table::kNoCard) move.revealed = turned;
    return true;
}

// The first foundation that takes the card, as a tap picks it.
bool Replay::putOnFoundation(int id, PlayerMove& move) {
    // The index comes from the game's piles and need not equal the suit number the search uses.
    const int f = table_.foundationFor(id);
    if (f < 0) return false;
    move.cards = {id};
    // The size before put is the card's index on arrival: onto 3 cards it lands at place 3.
    move.to = {table::PileKind::Foundation, f, int(table_.foundations[f].size())};
    table_.put({table::PileKind::Foundation, f}, {id});
    return true;
}

void Replay::putOnColumn(const std::vector<int>& cards, int column, PlayerMove& move) {
    move.cards = cards;
    move.to = {table::PileKind::Column, column, int(table_.columns[column].size())};
    table_.put({table::PileKind::Column, column}, cards);
}

// Searches by top card, because the search move names a suit and not a pile. Gives -1 when the
// card tops no foundation.
int Replay::foundationHolding(int id) const {
    for (int f = 0; f < kFoundations; ++f)
        if (!table_.foundations[f].empty() && table_.foundations[f].back() == id) return f;
    return -1;
}

}  // namespace

bool replayPath(const Position& start, const std::vector<SearchMove>& path, int drawCount,
                std::vector<PlayerMove>& moves, std::string& error) {
    Replay replay(start, drawCount, moves);
    for (const SearchMove& move : path)
        if (!replay.play(move, error)) return false;
    return true;
}

}  // namespace solver
