#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "table/dealing.h"
#include "table/pile.h"
#include "table/table.h"

// A Klondike solver that plays by the game's rules (table/move_rules.h): any face-up run moves onto
// a card one higher of the other colour, only a king goes to an empty column,
// foundation cards may come back to a column, the top face-down card of a
// column turns over when uncovered, draws of one or three cards (fewer when
// fewer are left), unlimited passes through the stock, and only the waste's
// top card plays. It sees the face-down cards, so it answers whether a deal can
// be won at all.
namespace solver {

// The table the search starts from: the model's piles by card id.
using Position = table::Table;

// The table right after dealing a deal in deal-record order (table/dealing.h).
inline Position positionFromDeal(const std::array<std::uint8_t, kCardCount>& deal) {
    return table::dealt(deal);
}

// Empty when the position is a consistent table (table/table_check.h);
// otherwise says what is wrong.
std::string validatePosition(const Position& position);

// Where a card is.
struct PileRef {
    table::PileKind pile = table::PileKind::Column;
    int index = 0;  // column 0..6 or foundation 0..3; 0 for stock and waste
    int place = 0;  // index within the pile, 0 = bottom
};

// One action of the player.
struct PlayerMove {
    enum class Kind { Draw, Recycle, Place };
    Kind kind = Kind::Place;
    // Draw: the cards drawn, the first drawn first. Place: the moved card and
    // the cards lying on it, bottom first. Recycle: empty.
    std::vector<int> cards;
    PileRef from;       // Place only
    PileRef to;         // Place only; place = the card's index once it arrives
    int revealed = -1;  // Place only: the card turned face up by the move, or -1
};

enum class Verdict {
    Solved,
    Unwinnable,    // every reachable table was searched
    GaveUp,        // the node limit ran out first
    InvalidInput,  // see SolveResult::error
};

struct SolveOptions {
    int drawCount = 1;  // 1 or 3
    // Tables the search may visit before giving up; 0 = no limit.
    std::uint64_t nodeLimit = 5'000'000;
};

struct SolveResult {
    Verdict verdict = Verdict::InvalidInput;
    std::vector<PlayerMove> moves;  // a winning play when solved
    std::uint64_t nodes = 0;        // tables visited
    std::string error;
};

// `cancelled`, when given, is asked every few thousand tables; true gives up at
// once (GaveUp), so a search whose table went out of date ends early.
SolveResult solve(const Position& position, const SolveOptions& options,
                  const std::function<bool()>& cancelled = {});
SolveResult solveDeal(const std::array<std::uint8_t, kCardCount>& deal, const SolveOptions& options);

const char* verdictName(Verdict verdict);  // "solved", "unwinnable", "gave-up", "invalid"

}  // namespace solver
