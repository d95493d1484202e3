#pragma once
#include <cstdint>
#include <vector>

#include "table/solver/search_state.h"

// Which moves the search tries, in which order, and which it makes unasked;
// what is legal is the model's (table/move_rules.h).
namespace solver {

struct Candidate {
    SearchMove move;
    int score;  // higher is tried first
};

class MoveGenerator {
public:
    // quick = true plays a card to its foundation at once whenever both
    // foundations of the other colour reach one rank below it, and skips moves
    // that only pay off in rare tables (shifting a run between two equal
    // places, emptying a column with no king to fill it, taking back a
    // foundation card that nothing could be laid on). Fast, but it can miss a
    // win, so only quick = false makes an exhausted search a proof.
    explicit MoveGenerator(bool quick) : quick_(quick) {}

    bool quick() const { return quick_; }
    // Plays every card that can go to its foundation without loss, appending
    // the moves to played.
    void applyAutomaticMoves(SearchState& state, std::vector<SearchMove>& played) const;
    // Wins outright when no card is face down and every talon card can be
    // reached; false (the state untouched) otherwise.
    bool finish(SearchState& state, std::vector<SearchMove>& played) const;
    // Every move worth trying, unordered.
    void generate(const SearchState& state, std::vector<Candidate>& out) const;

private:
    bool playsAtOnce(const SearchState& s, int id) const;
    void addTalonMoves(const SearchState& s, std::vector<Candidate>& out, int firstEmpty) const;

    bool quick_;
};

// Whether card id lies face up in a column or is in the talon.
bool available(const SearchState& s, int id);
// Whether a card other than `except` could be laid on id.
bool canTake(const SearchState& s, int id, int except);
// Whether a king could be moved into an empty column to some gain.
bool kingWaiting(const SearchState& s);

}  // namespace solver
