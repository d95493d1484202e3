/*
 * Walks the tree of tables depth first, with its own stack of frames instead of recursion,
 * changing one SearchState in place. enter() plays a new table's automatic moves, tests for a win,
 * drops a table already seen and otherwise pushes a frame with its sorted candidates; run() then
 * tries the top frame's next candidate. path_ records the moves made on state_, automatic ones
 * included, so undoing it from the back restores an earlier table.
 */
#include "table/solver/search.h"

#include <algorithm>

namespace solver {

Search::Search(const SearchState& start, MoveGenerator rules, std::uint64_t nodeLimit, int jitter,
               std::uint64_t seed)
    : state_(start), rules_(rules), nodeLimit_(nodeLimit), jitter_(jitter), random_(seed) {
    seen_.reserve(1 << 14);
}

SearchOutcome Search::run() {
    Entry entry = enter();
    if (entry == Entry::Solved) return SearchOutcome::Solved;
    if (entry == Entry::Seen) return SearchOutcome::Exhausted;
    while (depth_ > 0) {
        Frame& frame = frames_[depth_ - 1];
        // At the limit each frame is left in turn, so the loop unwinds until state_ is the start
        // again.
        if (frame.next == frame.candidates.size() || limitReached()) {
            // Leave the table: undo its automatic moves and the move that led to it.
            undoTo(frame.pathMark);
            --depth_;
            if (depth_ > 0) undoTo(path_.size() - 1);
            continue;
        }
        SearchMove move = frame.candidates[frame.next++].move;
        state_.apply(move);
        // Pushed after apply, which fills in the fields that undo reads.
        path_.push_back(move);
        entry = enter();
        if (entry == Entry::Solved) return SearchOutcome::Solved;
        if (entry == Entry::Seen) undoTo(path_.size() - 1);
    }
    return limitReached() ? SearchOutcome::LimitReached : SearchOutcome::Exhausted;
}

bool Search::limitReached() {
    constexpr std::uint64_t kCancelCheckMask = 4095;  // ask every 4096 tables: cheap beside a table's work
    if (!stopped_ && cancelled_ && *cancelled_ && (nodes_ & kCancelCheckMask) == 0 && (*cancelled_)())
        stopped_ = true;
    return stopped_ || (nodeLimit_ && nodes_ >= nodeLimit_);
}

Search::Entry Search::enter() {
    ++nodes_;
    const std::size_t mark = path_.size();
    rules_.applyAutomaticMoves(state_, path_);
    if (state_.won() || rules_.finish(state_, path_)) return Entry::Solved;
    // The key is taken after the automatic moves, so tables that differ only by those count as
    // one.
    if (!seen_.insert(state_.key()).second) {
        undoTo(mark);
        return Entry::Seen;
    }
    if (frames_.size() == depth_) frames_.emplace_back();
    Frame& frame = frames_[depth_++];
    frame.pathMark = mark;
    frame.next = 0;
    rules_.generate(state_, frame.candidates);
    order(frame.candidates);
    return Entry::Open;
}

void Search::undoTo(std::size_t mark) {
    while (path_.size() > mark) {
        state_.undo(path_.back());
        path_.pop_back();
    }
}

void Search::order(std::vector<Candidate>& candidates) {
    if (jitter_ > 0) {
        for (Candidate& candidate : candidates) {
            random_ = random_ * 6364136223846793005ull + 1442695040888963407ull;  // 64-bit LCG
            // A jitter of 1000 adds 0 to 999 points.
            candidate.score += int((random_ >> 33) % std::uint64_t(jitter_));
        }
    }
    // Stable, so equal scores keep the generator's order.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
}

}  // namespace solver
