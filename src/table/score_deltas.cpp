/*
 * Works out the points each table action reports, from the scoring and the piles involved. The
 * functions keep no state; the caller passes in the scores and the recycle count.
 */
#include "table/score_deltas.h"

#include "table/score_type.h"

namespace table {
namespace {

constexpr int kWasteToColumn = 5;
constexpr int kFoundationToColumn = -15;
constexpr int kVegasFoundationToColumn = -5;
constexpr int kToFoundation = 10;
constexpr int kVegasToFoundation = 5;
constexpr int kTurnOver = 5;
// A turn-over after a move to a foundation is shown with the foundation's points.
constexpr int kTurnOverShownAfterFoundation = 15;
constexpr int kRecycleDrawingOne = -100;
constexpr int kRecycleDrawingThree = -20;
constexpr int kFreeRecyclesDrawingThree = 2;
constexpr int kUndoPenalty = 2;

}  // namespace

std::optional<ScoreReport> placementScore(int scoring, PileKind from, PileKind to) {
    const bool vegas = scoring == kVegasScore;
    if (to == PileKind::Foundation) {
        // A move between foundations earns nothing, or an ace could be shifted to and fro for
        // points.
        if (from == PileKind::Foundation) return std::nullopt;
        return ScoreReport{vegas ? kVegasToFoundation : kToFoundation};
    }
    if (from == PileKind::Foundation) {
        if (scoring == kStandardScore) return ScoreReport{kFoundationToColumn};
        if (vegas) return ScoreReport{kVegasFoundationToColumn};
        return std::nullopt;
    }
    if (from == PileKind::Waste && scoring == kStandardScore) return ScoreReport{kWasteToColumn};
    return std::nullopt;
}

std::optional<ScoreReport> turnOverScore(int scoring, PileKind to) {
    if (scoring != kStandardScore) return std::nullopt;
    // After a move to a foundation the score still rises by 5 while 15 is displayed.
    return ScoreReport{kTurnOver, to == PileKind::Foundation ? kTurnOverShownAfterFoundation : 0};
}

std::optional<ScoreReport> recycleScore(int scoring, int drawCount, int recyclesDone) {
    if (scoring == kVegasScore) return std::nullopt;
    if (drawCount == 1) return ScoreReport{kRecycleDrawingOne};
    // recyclesDone includes the present recycle, so the first two are free and the third is the
    // first to cost 20.
    if (drawCount == 3 && recyclesDone > kFreeRecyclesDrawingThree) return ScoreReport{kRecycleDrawingThree};
    return std::nullopt;
}

std::optional<ScoreReport> undoScore(int scoring, bool placement, int scoreBefore, int scoreNow) {
    // Vegas undo restores the old score exactly: from 25 back to 20 reports -5. Under standard
    // scoring, going from 30 back to 20 reports -12, penalty included.
    if (scoring == kVegasScore) return ScoreReport{scoreBefore - scoreNow};
    // Without a score, placements report nothing; draws and recycles report
    // as standard scoring does and the keeper shows none of it.
    if (scoring == kStandardScore || !placement) return ScoreReport{scoreBefore - scoreNow - kUndoPenalty};
    return std::nullopt;
}

}  // namespace table
