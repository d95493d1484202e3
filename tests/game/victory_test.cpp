// The auto-complete offer and run, and the victory animation's timing.
#include "table_fixture.h"

#include "records/header.h"

namespace {

class VictoryTest : public TableTest {
protected:
    // Every card face up in the columns: each column one suit, king at the bottom.
    SavedGame openTable() {
        SavedGame table = TableBuilder().build();
        for (auto& column : table.columns) column.clear();
        for (int suit = 0; suit < 4; ++suit)
            for (int number = 13; number >= 1; --number)
                table.columns[suit].push_back({card(static_cast<Suit>(suit), number), true});
        return table;
    }
};

TEST_F(VictoryTest, TheOfferComesAtTheNextFrameAndTheRunFillsOneCardAFrame) {
    rules(0, 1);
    play(openTable());
    frames(1);
    EXPECT_EQ(game->getAutoWinMode(), 2);
    EXPECT_EQ(game->getRequestedPopup(), 2);
    frames(5);
    EXPECT_EQ(game->getAutoWinMode(), 2);  // waits for the player's answer

    game->setAutoWinMode(3);
    frames(1);
    EXPECT_EQ(game->getFoundation(0).size(), 1u);  // column 0's ace first
    frames(3);
    size_t onFoundations = 0;
    for (int f = 0; f < 4; ++f) onFoundations += game->getFoundation(f).size();
    EXPECT_EQ(onFoundations, 4u);
    EXPECT_EQ(game->getUndoHistory().size(), 4u);

    frames(60);  // 52 cards need 52 frames
    EXPECT_EQ(game->getCurrState(), Solitaire::kVictory);
    EXPECT_EQ(game->getAutoWinMode(), 0);
}

TEST_F(VictoryTest, TheWinAnimationCirclesThenScattersThenOpensTheResult) {
    rules(0, 1);
    play(openTable());
    game->setAutoWinMode(3);
    frames(53);
    ASSERT_EQ(game->getCurrState(), Solitaire::kVictory);
    // The circles take 3.025 s for the last card; the scatter at most 2.8 s more.
    frames(static_cast<int>(3.0 * 60));
    EXPECT_EQ(game->getCurrState(), Solitaire::kVictory);
    frames(static_cast<int>(2.0 * 60));
    EXPECT_EQ(game->getCurrState(), Solitaire::kVictory);  // every card waits 2 - d after its scatter
    frames(static_cast<int>(1.0 * 60));
    EXPECT_EQ(game->getCurrState(), Solitaire::kResult);
    EXPECT_FALSE(game->getFirstMove());
}

}  // namespace
