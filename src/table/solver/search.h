#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_set>
#include <vector>

#include "table/solver/move_generator.h"
#include "table/solver/search_state.h"

// Depth-first search over tables with a set of tables already seen.
namespace solver {

enum class SearchOutcome { Solved, Exhausted, LimitReached };

class Search {
public:
    // A nonzero jitter shakes the move order by up to that many score points,
    // seeded by `seed`, so that a restart walks a different part of the tree.
    Search(const SearchState& start, MoveGenerator rules, std::uint64_t nodeLimit, int jitter = 0,
           std::uint64_t seed = 0);

    // Asked every few thousand tables; true ends the run as a reached limit.
    void setCancel(const std::function<bool()>* cancelled) { cancelled_ = cancelled; }
    SearchOutcome run();
    const std::vector<SearchMove>& path() const { return path_; }  // the winning moves when solved
    std::uint64_t nodes() const { return nodes_; }

private:
    struct Frame {
        std::size_t pathMark;  // path length when the table was entered, before its automatic moves
        std::vector<Candidate> candidates;
        std::size_t next = 0;
    };
    enum class Entry { Solved, Seen, Open };

    Entry enter();
    bool limitReached();
    void undoTo(std::size_t mark);
    void order(std::vector<Candidate>& candidates);

    SearchState state_;
    MoveGenerator rules_;
    std::uint64_t nodeLimit_;
    const std::function<bool()>* cancelled_ = nullptr;
    bool stopped_ = false;
    std::uint64_t nodes_ = 0;
    std::vector<SearchMove> path_;
    std::deque<Frame> frames_;
    std::size_t depth_ = 0;  // frames in use; deeper ones are kept for their buffers
    std::unordered_set<std::uint64_t> seen_;
    int jitter_;
    std::uint64_t random_;
};

}  // namespace solver
