/*
 * Keeps two stacks, the records of what was done and the actions that undo took back, with a flag
 * that tells a replay from a new action. An undo calls keepLastForRedo() while the record is still
 * there, then takeLast() removes it. A redo runs from startRedo() to replayed(), and records added
 * in between leave the remaining redo actions alone.
 */
#include "table/undo_history.h"

#include <utility>

namespace table {

void UndoHistory::record(const Move& move) {
    records_.push_back(move);
    // While a redo is being played, its own records arrive here too; clearing then would throw
    // away the actions still waiting to be redone.
    if (!redoing_) redo_.clear();
}

std::optional<Move> UndoHistory::takeLast() {
    if (records_.empty()) return std::nullopt;
    Move move = records_.back();
    records_.pop_back();
    return move;
}

// Only copies an action to the redo stack and leaves the history as it is. It has to run before
// takeLast(), which would remove the record it reads.
void UndoHistory::keepLastForRedo() {
    const std::size_t n = records_.size();
    if (n == 0) return;
    const bool turnOver = isTurnOver(records_.back());
    // With five records ending in a placement and its turn-over, n - 2 picks index 3, the
    // placement. If the last is a placement, n - 1 picks index 4. A turn-over with no record
    // before it keeps nothing.
    if (!turnOver || n >= 2) redo_.push_back(records_[turnOver ? n - 2 : n - 1]);
}

// Once this returns an action, replayed() must follow, or later new actions would be recorded as
// if they were part of the redo. When there is nothing to redo the flag stays off and no such call
// is needed.
std::optional<Move> UndoHistory::startRedo() {
    if (redo_.empty()) return std::nullopt;
    Move move = redo_.back();
    redo_.pop_back();
    redoing_ = true;
    return move;
}

void UndoHistory::replayed(bool played) {
    redoing_ = false;
    // A table that no longer matches what was undone has nothing left to redo.
    if (!played) redo_.clear();
}

// Also drops the flag, so a reset in the middle of a redo leaves no replay open.
void UndoHistory::reset(std::vector<Move> records) {
    records_ = std::move(records);
    redo_.clear();
    redoing_ = false;
}

}  // namespace table
