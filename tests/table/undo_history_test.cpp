/*
 * Checks which undone moves a history can play again. An undo calls keepLastForRedo before
 * takeLast, because the first reads the records that the second removes. A redo calls startRedo,
 * records the replayed moves and ends with replayed, which says whether the replay worked.
 */
#include <gtest/gtest.h>

#include "table/undo_history.h"

namespace {

using table::Move;
using table::PileKind;

Move placement(int fromColumn, int toColumn) {
    return {{PileKind::Column, toColumn, 0}, {PileKind::Column, fromColumn, 3}, 0, false, 0};
}
// Both ends name the same card in the same column, and special is true, which tells it from a
// placement.
Move turnOver(int column) {
    return {{PileKind::Column, column, 2}, {PileKind::Column, column, 2}, 0, true, 0};
}
Move drawOne() { return {{PileKind::Waste, 0, 0}, {PileKind::Stock, 0, 0}, 0, true, 1}; }

TEST(UndoHistory, RedoPlaysThePlacementNotItsTurnOver) {
    table::UndoHistory history;
    history.record(placement(3, 5));
    history.record(turnOver(3));
    // The last record is the turn-over, but the placement before it is what gets kept: one undo
    // step covers both records, so takeLast runs twice.
    history.keepLastForRedo();
    ASSERT_TRUE(history.takeLast());
    ASSERT_TRUE(history.takeLast());
    EXPECT_TRUE(history.empty());
    ASSERT_EQ(history.redoDepth(), 1);
    const auto again = history.startRedo();
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->special);
    EXPECT_EQ(again->to.index, 5);
    // The records the replay makes keep nothing else from being redone.
    history.record(*again);
    history.record(turnOver(3));
    history.replayed(true);
    EXPECT_EQ(history.records().size(), 2u);
}

TEST(UndoHistory, ANewActionOrAFailedReplayEndsWhatRedoCanPlay) {
    table::UndoHistory history;
    history.record(drawOne());
    history.record(drawOne());
    for (int i = 0; i < 2; ++i) {
        history.keepLastForRedo();
        history.takeLast();
    }
    EXPECT_EQ(history.redoDepth(), 2);
    EXPECT_FALSE(history.takeLast()) << "nothing left to undo";
    history.record(placement(0, 1));
    EXPECT_EQ(history.redoDepth(), 0) << "a new action";

    history.reset({drawOne(), drawOne()});
    history.keepLastForRedo();
    history.takeLast();
    history.keepLastForRedo();
    history.takeLast();
    ASSERT_TRUE(history.startRedo());
    // Two moves could be redone, and the failure of the first drops the second as well.
    history.replayed(false);
    EXPECT_EQ(history.redoDepth(), 0) << "the table no longer fits what was undone";

    // A turn-over alone (a history cut short) gives redo nothing to play.
    history.reset({turnOver(2)});
    history.keepLastForRedo();
    EXPECT_EQ(history.redoDepth(), 0);
}

}  // namespace
