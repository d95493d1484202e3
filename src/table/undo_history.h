#pragma once
// The undo history of a deal and what redo can play again: the records of
// every action, oldest first, with no size limit, and the actions undo took
// back, until a new action is made.
#include <optional>
#include <vector>

#include "table/move_record.h"

namespace table {

class UndoHistory {
public:
    const std::vector<Move>& records() const { return records_; }
    bool empty() const { return records_.empty(); }
    const Move& last() const { return records_.back(); }  // not empty

    // Appends the record; a new action (not one that redo plays) ends what
    // redo can play.
    void record(const Move& move);
    // Takes the last record off; nothing when the history is empty.
    std::optional<Move> takeLast();
    // Before an undo: the action it takes back, for redo. A turn-over is
    // kept as the placement that caused it, which turns the card again.
    void keepLastForRedo();

    int redoDepth() const { return static_cast<int>(redo_.size()); }
    // Takes the action redo plays next; records made until replayed() keep
    // what redo can still play.
    std::optional<Move> startRedo();
    void replayed(bool played);

    // A new deal, or a saved one put back: nothing to redo either way.
    void reset(std::vector<Move> records = {});

private:
    std::vector<Move> records_;
    std::vector<Move> redo_;  // the last undone at the back
    bool redoing_ = false;
};

}  // namespace table
