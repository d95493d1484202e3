// Cards in flight or under a finger when the table is laid out again.
#include "table_fixture.h"

#include "engine/director.h"

namespace {

// Touches go in through the director's dispatcher and results are read from the cards, so a drag
// passes through the game's own touch handling.
class CardMotionTest : public TableTest {
protected:
    engine::EventDispatcher& touches() { return engine::Director::getInstance().getEventDispatcher(); }

    // Wants the card at rest as well as in place: a card that is at the right spot but still has
    // an action running fails, since that action could carry it off again.
    void expectAt(int id, engine::Vec2 at) {
        Card* c = game->getCard(id);
        EXPECT_NEAR(c->getPositionX(), at.x, 0.01) << id;
        EXPECT_NEAR(c->getPositionY(), at.y, 0.01) << id;
        EXPECT_EQ(c->getNumberOfRunningActions(), 0) << id;
    }
};

TEST_F(CardMotionTest, AnUndoOneFrameAfterAMoveLeavesEveryCardWhereItsPileIs) {
    rules(0, 1);
    play(TableBuilder()
             .column(0, {{card(S, 13), true}})
             .column(1, {{card(D, 10), true}})
             .column(2, {{card(C, 9), true}, {card(H, 8), true}})
             .waste({card(D, 2), card(H, 12)})
             .build());
    // Both moves are legal on this one table: the queen of hearts goes on the king of spades, and
    // the nine of clubs takes the eight with it onto the ten of diamonds. The undo restores the
    // table, so the second case starts from the same layout as the first.
    struct Case {
        const char* name;
        int tapped;
    } cases[] = {{"waste card to a column", card(H, 12)}, {"a run between columns", card(C, 9)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(game->tapCard(game->getCard(c.tapped), false, true));
        // One frame starts the move without finishing it, so the undo meets cards that have not
        // yet landed.
        frames(1);
        game->undo();
        settle();
        // Second in the waste fan, half a card right of the first.
        expectAt(card(H, 12), game->getWastePosition() + engine::Vec2(game->getCardSize().width * 0.5f, 0));
        expectAt(card(C, 9), game->columnBase(2));
        expectAt(card(H, 8), game->columnBase(2) - engine::Vec2(0, game->getCardFaceUpOffset()));
    }
}

TEST_F(CardMotionTest, ALayoutDuringADragCancelsIt) {
    rules(0, 1);
    play(TableBuilder().column(0, {{card(S, 13), true}}).column(1, {{card(H, 12), true}}).build());
    Card* queen = game->getCard(card(H, 12));
    // Taken before the touch, so that a drawing order changed by the drag and not put back shows
    // up below.
    const int depth = queen->getLocalZOrder();
    touches().touchBegan(game->columnBase(1));
    touches().touchMoved(game->columnBase(0) - engine::Vec2(0, 40));
    ASSERT_NE(game->getGlow(), nullptr);  // the king's column is offered

    // Checked with no frames in between: the layout itself must drop the glow, the drag and any
    // running action.
    game->placeCards(false);  // a new screen size, say
    EXPECT_EQ(game->getGlow(), nullptr);
    expectAt(card(H, 12), game->columnBase(1));
    EXPECT_EQ(queen->getLocalZOrder(), depth);

    // The rest of that touch no longer moves the card.
    touches().touchMoved(game->columnBase(0) - engine::Vec2(0, 50));
    // The finger lifts over the king, where the queen could legally go, so a drag that was still
    // alive would add a move to the history.
    touches().touchEnded(game->columnBase(0) - engine::Vec2(0, 50));
    settle();
    expectAt(card(H, 12), game->columnBase(1));
    EXPECT_EQ(ids(game->getColumn(1)), (std::vector<int>{card(H, 12)}));
    EXPECT_TRUE(game->getUndoHistory().empty());
    EXPECT_EQ(queen->getLocalZOrder(), depth);
}

TEST_F(CardMotionTest, ACancelledTouchSendsTheRunBack) {
    rules(0, 1);
    play(TableBuilder()
             .column(0, {{card(S, 13), true}})
             .column(1, {{card(H, 12), true}, {card(C, 11), true}})
             .build());
    const int depth = game->getCard(card(H, 12))->getLocalZOrder();
    // The queen lies at the column's base, so the touch picks up her and the jack on her as one
    // run.
    touches().touchBegan(game->columnBase(1));
    touches().touchMoved(game->columnBase(0) - engine::Vec2(0, 40));
    touches().touchCancelled();
    // Unlike the layout above, a cancelled touch is given time to bring the cards back before they
    // are checked.
    settle();
    EXPECT_EQ(game->getGlow(), nullptr);
    expectAt(card(H, 12), game->columnBase(1));
    expectAt(card(C, 11), game->columnBase(1) - engine::Vec2(0, game->getCardFaceUpOffset()));
    EXPECT_EQ(game->getCard(card(H, 12))->getLocalZOrder(), depth);
    EXPECT_TRUE(game->getUndoHistory().empty());
}

}  // namespace
