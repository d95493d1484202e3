/*
 * Expands the cheapest table first. run() pops a node, has rebuild() replay it into state_ and
 * path_, tries each candidate in place and undoes it, queueing the results whose key is new.
 * state_ and path_ change together, so on Solved path_ is the full line of play, automatic moves
 * included. Call run() once per object, as it does not clear its queue, nodes or seen keys.
 */
#include "solver/best_first_search.h"

#include <cstdlib>

namespace solver {

BestFirstSearch::BestFirstSearch(const SearchState& start, MoveRules rules, std::uint64_t nodeLimit)
    : start_(start), state_(start), rules_(rules), nodeLimit_(nodeLimit) {}

// Lower is better. With the default weights, 21 hidden cards, 24 in the talon and none on the
// foundations cost 4 * 21 + 24 + 52 = 160, and depth adds nothing. The environment is read once,
// on the first call.
int BestFirstSearch::cost(const SearchState& s, int depth) {
    static const int wHidden = getenv("WH") ? atoi(getenv("WH")) : 4;
    static const int wTalon = getenv("WT") ? atoi(getenv("WT")) : 1;
    static const int wFound = getenv("WF") ? atoi(getenv("WF")) : 1;
    static const int wDepth = getenv("WD") ? atoi(getenv("WD")) : 0;
    int hidden = 0;
    for (int c = 0; c < kColumns; ++c) hidden += s.hidden[c];
    const int found = s.foundation[0] + s.foundation[1] + s.foundation[2] + s.foundation[3];
    return wHidden * hidden + wTalon * s.talonLength + wFound * (52 - found) + wDepth * depth;
}

void BestFirstSearch::rebuild(std::uint32_t node) {
    chain_.clear();
    // Node 0 is the start and ends the chain, so the move stored with it is never applied.
    for (std::uint32_t n = node; n != 0; n = nodes_[n].parent) chain_.push_back(n);
    state_ = start_;
    path_.clear();
    rules_.applyAutomaticMoves(state_, path_);
    for (auto it = chain_.rbegin(); it != chain_.rend(); ++it) {
        SearchMove move = nodes_[*it].move;
        state_.apply(move);
        path_.push_back(move);
        rules_.applyAutomaticMoves(state_, path_);
    }
}

SearchOutcome BestFirstSearch::run() {
    rules_.applyAutomaticMoves(state_, path_);
    if (state_.won() || rules_.finish(state_, path_)) return SearchOutcome::Solved;
    nodes_.push_back({0, SearchMove{MoveKind::ColumnToColumn}});
    depth_.push_back(0);
    seen_.insert(state_.key());
    open_.push({cost(state_, 0), 0});
    while (!open_.empty()) {
        // Tested between expansions, so the last one can take the count past the limit; 0 means no
        // limit.
        if (nodeLimit_ && nodes_.size() >= nodeLimit_) return SearchOutcome::LimitReached;
        const std::uint32_t node = open_.top().node;
        open_.pop();
        rebuild(node);
        rules_.generate(state_, candidates_);
        for (const Candidate& candidate : candidates_) {
            const std::size_t mark = path_.size();
            SearchMove move = candidate.move;
            state_.apply(move);
            path_.push_back(move);
            rules_.applyAutomaticMoves(state_, path_);
            if (state_.won() || rules_.finish(state_, path_)) return SearchOutcome::Solved;
            // A finish() that returns false has undone its own moves, so this key is that of the
            // table after the automatic moves.
            if (seen_.insert(state_.key()).second) {
                nodes_.push_back({node, candidate.move});
                depth_.push_back(depth_[node] + 1);
                open_.push({cost(state_, int(depth_[node]) + 1), std::uint32_t(nodes_.size() - 1)});
            }
            while (path_.size() > mark) {
                state_.undo(path_.back());
                path_.pop_back();
            }
        }
    }
    return SearchOutcome::Exhausted;
}

}  // namespace solver
