#pragma once
// The score events of the table: what each action reports to the score keeper
// under each scoring (score_type.h). Nothing is reported where an event
// returns no report; the keeper applies the scoring mode to what it is told.
#include <optional>

#include "table/pile.h"

namespace table {

struct ScoreReport {
    int delta = 0;
    int shown = 0;  // the number displayed instead of delta; 0 = delta itself
};

// A card (with its run) placed from one kind of pile on another.
std::optional<ScoreReport> placementScore(int scoring, PileKind from, PileKind to);
// The column card a placement on `to` uncovered, turned face up.
std::optional<ScoreReport> turnOverScore(int scoring, PileKind to);
// A recycle that brought cards back to the stock; recyclesDone counts it.
std::optional<ScoreReport> recycleScore(int scoring, int drawCount, int recyclesDone);
// Undoing an action: back to the score before it, less the undo penalty of
// standard scoring; placement is false for a draw or a recycle.
std::optional<ScoreReport> undoScore(int scoring, bool placement, int scoreBefore, int scoreNow);

}  // namespace table
