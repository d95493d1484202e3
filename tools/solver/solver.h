#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A Klondike solver that plays by the game's rules: any face-up run moves onto
// a card one higher of the other colour, only a king goes to an empty column,
// foundation cards may come back to a column, the top face-down card of a
// column turns over when uncovered, draws of one or three cards (fewer when
// fewer are left), unlimited passes through the stock, and only the waste's
// top card plays. It sees the face-down cards, so it answers whether a deal can
// be won at all.
namespace solver {

constexpr int kColumns = 7;
constexpr int kFoundations = 4;

// A table as the game holds it. Card ids: suit * 13 + number - 1, suits 0
// diamonds, 1 clubs, 2 hearts, 3 spades; every pile's index 0 is its bottom.
struct Position {
    std::array<std::vector<int>, kColumns> columns;
    std::array<int, kColumns> faceDown{};  // face-down cards at the bottom of each column
    std::array<std::vector<int>, kFoundations> foundations;
    std::vector<int> stock;  // last = top, drawn first
    std::vector<int> waste;  // last = top, the only playable waste card
};

// The table right after dealing a deal in deal-record order: index 51 is dealt
// first, column i gets i + 1 cards with the last face up, 24 stay in the stock.
Position positionFromDeal(const std::array<std::uint8_t, 52>& deal);

// Empty when the position is a consistent table: all 52 cards once, face-up
// parts of columns that are runs with a face-up top, foundations built from
// their ace in one suit. Otherwise says what is wrong.
std::string validatePosition(const Position& position);

// Where a card is, with the pile names of the game's records: "tableau",
// "foundation", "flipped" (the waste) and "waste" (the stock).
struct PileRef {
    std::string pile;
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
    PileRef from;  // Place only
    PileRef to;    // Place only; place = the card's index once it arrives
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

SolveResult solve(const Position& position, const SolveOptions& options);
SolveResult solveDeal(const std::array<std::uint8_t, 52>& deal, const SolveOptions& options);

const char* verdictName(Verdict verdict);  // "solved", "unwinnable", "gave-up", "invalid"

// One line per move:
//   draw <id> [<id> <id>]
//   recycle
//   move <id>[,<id>...] from <pile> <index> <place> to <pile> <index> <place> [reveals <id>]
std::string formatText(const std::vector<PlayerMove>& moves);

// {"verdict": ..., "draw": d, "nodes": n, "moves": [...]}; each move is
// {"type":"draw","cards":[...]}, {"type":"recycle"} or {"type":"move","card":id,
// "cards":[...],"from":{"pile","index","place"},"to":{...}[,"reveals":id]}.
std::string formatJson(const SolveResult& result, int drawCount);

}  // namespace solver
