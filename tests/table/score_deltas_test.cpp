/*
 * Pins the points that placements, turn-overs, recycles and undos report under standard, Vegas and
 * no scoring. The score functions return an optional report, which text() flattens to a short
 * string, so a missing report, a delta and a separate shown value are all compared the same way.
 */
#include <gtest/gtest.h>

#include <optional>

#include "table/score_deltas.h"
#include "table/score_type.h"

namespace {

using table::PileKind;
using table::ScoreReport;

// "-" for no report, else "delta" or "delta/shown".
std::string text(const std::optional<ScoreReport>& report) {
    // A shown value of 0 is left out: delta 5 with shown 15 reads "5/15", with shown 0 just "5".
    if (!report) return "-";
    return std::to_string(report->delta) + (report->shown ? "/" + std::to_string(report->shown) : "");
}

TEST(ScoreDeltas, Placements) {
    struct Case {
        PileKind from, to;
        const char *standard, *vegas, *none;
    } const cases[] = {
        {PileKind::Waste, PileKind::Column, "5", "-", "-"},
        {PileKind::Foundation, PileKind::Column, "-15", "-5", "-"},
        {PileKind::Column, PileKind::Column, "-", "-", "-"},
        {PileKind::Column, PileKind::Foundation, "10", "5", "10"},
        {PileKind::Waste, PileKind::Foundation, "10", "5", "10"},
        {PileKind::Foundation, PileKind::Foundation, "-", "-", "-"},
    };
    // A game without scoring still reports the 10 points for reaching a foundation, but nothing
    // for leaving one.
    for (const auto& c : cases) {
        const std::string name = "from " + std::to_string(int(c.from)) + " to " + std::to_string(int(c.to));
        EXPECT_EQ(text(table::placementScore(kStandardScore, c.from, c.to)), c.standard) << name;
        EXPECT_EQ(text(table::placementScore(kVegasScore, c.from, c.to)), c.vegas) << name;
        EXPECT_EQ(text(table::placementScore(kNoScore, c.from, c.to)), c.none) << name;
    }
}

TEST(ScoreDeltas, TurnOversRecyclesAndUndo) {
    EXPECT_EQ(text(table::turnOverScore(kStandardScore, PileKind::Column)), "5");
    EXPECT_EQ(text(table::turnOverScore(kStandardScore, PileKind::Foundation)), "5/15");
    EXPECT_EQ(text(table::turnOverScore(kVegasScore, PileKind::Column)), "-");
    EXPECT_EQ(text(table::turnOverScore(kNoScore, PileKind::Foundation)), "-");

    EXPECT_EQ(text(table::recycleScore(kStandardScore, 1, 1)), "-100");
    // The last argument includes the recycle being scored: drawing three, number 2 costs nothing
    // and number 3 costs 20.
    EXPECT_EQ(text(table::recycleScore(kStandardScore, 3, 2)), "-")
        << "the first two recycles drawing three are free";
    EXPECT_EQ(text(table::recycleScore(kStandardScore, 3, 3)), "-20");
    EXPECT_EQ(text(table::recycleScore(kNoScore, 1, 1)), "-100") << "the keeper shows none of it";
    EXPECT_EQ(text(table::recycleScore(kVegasScore, 3, 1)), "-");

    // Back to the score before, less 2 in standard scoring; Vegas undo is free.
    EXPECT_EQ(text(table::undoScore(kStandardScore, true, 40, 55)), "-17");
    EXPECT_EQ(text(table::undoScore(kVegasScore, true, -52, -47)), "-5");
    EXPECT_EQ(text(table::undoScore(kNoScore, true, 0, 0)), "-");
    // Here the 2 is taken without scoring too: 100 - 0 - 2 = 98.
    EXPECT_EQ(text(table::undoScore(kNoScore, false, 100, 0)), "98");
}

}  // namespace
