// Redo plays again what undo took back, until a new action is made.
#include "table_fixture.h"

namespace {

class RedoTest : public TableTest {
protected:
    // Column 1 hides the five of clubs under the nine of diamonds; the stock
    // holds the ace of hearts on top of the three.
    SavedGame start() const {
        return TableBuilder()
            .column(1, {{card(C, 5), false}, {card(D, 9), true}})
            .column(2, {{card(S, 10), true}})
            .stock({card(H, 3), card(H, 1)})
            .build(100);
    }

    struct Piles {
        std::vector<int> stock, waste;
        std::array<std::vector<SavedGame::ColumnCard>, kColumns> columns;
        std::array<std::vector<int>, kFoundations> foundations;
        bool operator==(const Piles&) const = default;
    };
    Piles piles() const {
        SavedGame t = table();
        return {t.stock, t.waste, t.columns, t.foundations};
    }
};

TEST_F(RedoTest, DrawMoveTurnOverAndRecycleComeBackInOrder) {
    rules(0, 1);
    play(start());
    game->tapDeck();                                                     // the ace to the waste
    ASSERT_TRUE(game->tapCard(game->getCard(card(H, 1)), false, true));  // +10
    ASSERT_TRUE(game->tapCard(game->getCard(card(D, 9)), false, true));  // turns the five: +5
    game->tapDeck();                                                     // the three
    tapStockBase();                                                      // recycle: -100
    ASSERT_TRUE(game->getStock().size() == 1 && game->getWaste().empty());
    const Piles played = piles();
    const int playedScore = score(), playedMoves = moves();
    ASSERT_EQ(playedScore, 15);

    std::vector<Piles> before;  // the table before each undo
    for (int i = 0; i < 5; ++i) {
        before.push_back(piles());
        game->undo();
        EXPECT_EQ(game->getRedoDepth(), i + 1);
    }
    EXPECT_EQ(piles().columns[1].back().faceUp, true);      // the nine is back on the five...
    EXPECT_FALSE(game->getCard(card(C, 5))->getFlipped());  // ...which is face down again
    EXPECT_EQ(score(), 100 - 2);

    for (int i = 4; i >= 0; --i) {
        game->redo();
        settle();
        EXPECT_EQ(piles(), before[static_cast<std::size_t>(i)]) << "redo " << 5 - i;
        EXPECT_EQ(game->getRedoDepth(), i);
    }
    EXPECT_EQ(piles(), played);
    EXPECT_TRUE(game->getCard(card(C, 5))->getFlipped());
    // An undo sets the score to what it was before the action, less 2: back
    // at the deal that is 98, and every redone move scores again from there.
    EXPECT_EQ(score(), playedScore - 2);
    EXPECT_EQ(moves(), playedMoves + 10);
    EXPECT_EQ(game->getUndoHistory().size(), 6u);  // five actions and the turn-over

    game->redo();  // nothing left to play again
    EXPECT_EQ(piles(), played);
    EXPECT_EQ(moves(), playedMoves + 10);
}

TEST_F(RedoTest, ANewActionEndsRedoAndARestartForgetsIt) {
    rules(0, 1);
    play(start());
    game->tapDeck();
    ASSERT_TRUE(game->tapCard(game->getCard(card(H, 1)), false, true));
    game->undo();
    game->undo();
    ASSERT_EQ(game->getRedoDepth(), 2);
    game->redo();
    EXPECT_EQ(game->getRedoDepth(), 1);
    // A move of the player's own, not the one undone.
    ASSERT_TRUE(game->tapCard(game->getCard(card(D, 9)), false, true));
    EXPECT_EQ(game->getRedoDepth(), 0);
    const Piles now = piles();
    game->redo();
    EXPECT_EQ(piles(), now);

    game->undo();
    ASSERT_EQ(game->getRedoDepth(), 1);
    game->restartGame(false);
    EXPECT_EQ(game->getRedoDepth(), 0);
}

}  // namespace
