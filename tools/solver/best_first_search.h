#pragma once
#include <cstdint>
#include <queue>
#include <unordered_set>
#include <vector>

#include "solver/move_rules.h"
#include "solver/search.h"
#include "solver/search_state.h"

// Best-first search: always goes on from the most promising table seen so
// far, so a bad early choice does not trap it the way it traps a depth-first
// walk. Tables are kept as the move that led to them from their parent and
// rebuilt by replaying from the start.
namespace solver {

class BestFirstSearch {
public:
    BestFirstSearch(const SearchState& start, MoveRules rules, std::uint64_t nodeLimit);

    SearchOutcome run();
    const std::vector<SearchMove>& path() const { return path_; }
    std::uint64_t nodes() const { return nodes_.size(); }

private:
    struct Node {
        std::uint32_t parent;
        SearchMove move;  // from the parent; the automatic moves after it are replayed
    };
    struct Open {
        int cost;
        std::uint32_t node;
        bool operator<(const Open& other) const { return cost > other.cost; }  // cheapest first
    };

    void rebuild(std::uint32_t node);
    static int cost(const SearchState& state, int depth);

    SearchState start_;
    SearchState state_;
    MoveRules rules_;
    std::uint64_t nodeLimit_;
    std::vector<Node> nodes_;
    std::vector<std::uint32_t> depth_;
    std::priority_queue<Open> open_;
    std::unordered_set<std::uint64_t> seen_;
    std::vector<SearchMove> path_;
    std::vector<std::uint32_t> chain_;
    std::vector<Candidate> candidates_;
};

}  // namespace solver
