// The rules and scores of moves, driven on small tables.
#include "table_fixture.h"

#include "engine/sprite_frame_cache.h"
#include "records/header.h"

namespace {

class MoveRulesTest : public TableTest {};

TEST_F(MoveRulesTest, WasteCardToColumnScoresFiveAndRecordsItsSource) {
    rules(0, 1);
    play(TableBuilder().column(0, {{card(S, 13), true}}).waste({card(D, 2), card(H, 12)}).build(100));
    ASSERT_TRUE(game->tapCard(game->getCard(card(H, 12)), false, true));
    EXPECT_EQ(ids(game->getColumn(0)), (std::vector<int>{card(S, 13), card(H, 12)}));
    EXPECT_EQ(ids(game->getWaste()), (std::vector<int>{card(D, 2)}));
    EXPECT_EQ(score(), 105);
    EXPECT_EQ(moves(), 1);
    const Move& m = game->getUndoHistory().back();
    EXPECT_EQ(m.from.pile, table::PileKind::Waste);
    EXPECT_EQ(m.from.place, 1);
    EXPECT_EQ(m.to.pile, table::PileKind::Column);
    EXPECT_EQ(m.to.index, 0);
    EXPECT_EQ(m.to.place, 1);
    EXPECT_EQ(m.scoreBefore, 100);
    EXPECT_FALSE(m.special);
    EXPECT_EQ(game->getCard(card(H, 12))->getPrevious(), game->getCard(card(S, 13)));
}

TEST_F(MoveRulesTest, UncoveringTurnsTheCardAndRecordsTwoMovesUndoneAsOne) {
    rules(0, 1);
    play(TableBuilder()
             .column(1, {{card(C, 5), false}, {card(D, 9), true}})
             .column(2, {{card(S, 10), true}})
             .build(50));
    ASSERT_TRUE(game->tapCard(game->getCard(card(D, 9)), false, true));
    EXPECT_TRUE(game->getCard(card(C, 5))->getFlipped());
    EXPECT_EQ(score(), 55);  // column to column scores nothing; the turn-over 5
    ASSERT_EQ(game->getUndoHistory().size(), 2u);
    EXPECT_TRUE(game->getUndoHistory().back().special);
    EXPECT_EQ(game->getUndoHistory().back().to.place, 0);

    game->undo();
    EXPECT_TRUE(game->getUndoHistory().empty());
    EXPECT_FALSE(game->getCard(card(C, 5))->getFlipped());
    EXPECT_EQ(ids(game->getColumn(1)), (std::vector<int>{card(C, 5), card(D, 9)}));
    EXPECT_EQ(ids(game->getColumn(2)), (std::vector<int>{card(S, 10)}));
    EXPECT_EQ(score(), 48);  // back to 50, less the undo's 2
    EXPECT_EQ(moves(), 2);   // the move and the undo
}

TEST_F(MoveRulesTest, FoundationMovesScoreByTypeAndComeBack) {
    struct Case {
        int scoring;
        int up;    // tableau card to foundation
        int down;  // foundation card back to a column
    };
    for (Case c : {Case{0, 10, -15}, Case{1, 5, -5}}) {
        SCOPED_TRACE(c.scoring);
        rules(c.scoring, 1);
        play(TableBuilder()
                 .foundation(0, {card(H, 1), card(H, 2), card(H, 3), card(H, 4)})
                 .column(3, {{card(C, 6), true}})
                 .column(4, {{card(H, 5), true}})
                 .build(200));
        ASSERT_TRUE(game->tapCard(game->getCard(card(H, 5)), false, true));
        EXPECT_EQ(game->getFoundation(0).size(), 5u);
        EXPECT_EQ(score(), 200 + c.up);
        // From the foundation the five goes onto the black six.
        ASSERT_TRUE(game->tapCard(game->getCard(card(H, 5)), false, true));
        EXPECT_EQ(ids(game->getColumn(3)), (std::vector<int>{card(C, 6), card(H, 5)}));
        EXPECT_EQ(score(), 200 + c.up + c.down);
        game->undo();
        EXPECT_EQ(game->getFoundation(0).size(), 5u);
        EXPECT_EQ(game->getColumn(3).back()->getNext(), nullptr);
        EXPECT_EQ(score(), 200 + c.up - (c.scoring == 0 ? 2 : 0));
    }
}

TEST_F(MoveRulesTest, TapsFindTheFirstAcceptingPlace) {
    rules(0, 1);
    // An ace alone on foundation 0 moves to the next empty foundation.
    play(TableBuilder().foundation(0, {card(S, 1)}).column(0, {{card(D, 13), true}}).build());
    ASSERT_TRUE(game->tapCard(game->getCard(card(S, 1)), false, true));
    EXPECT_EQ(ids(game->getFoundation(1)), (std::vector<int>{card(S, 1)}));

    // A seven of hearts goes to the first black eight; a bottom king to the
    // first empty column, which a dry run does not count as a hint.
    play(TableBuilder()
             .column(0, {{card(D, 3), true}})
             .column(1, {{card(H, 13), true}})
             .column(2, {{card(S, 8), true}})
             .column(3, {})
             .column(4, {{card(D, 6), true}})
             .column(5, {{card(C, 8), true}})
             .column(6, {{card(H, 7), true}})
             .build());
    EXPECT_FALSE(game->tapCard(game->getCard(card(H, 13)), true, false));
    ASSERT_TRUE(game->tapCard(game->getCard(card(H, 7)), false, true));
    EXPECT_EQ(game->getColumn(2).back()->generateID(), card(H, 7));
    ASSERT_TRUE(game->tapCard(game->getCard(card(H, 13)), false, true));
    EXPECT_EQ(ids(game->getColumn(3)), (std::vector<int>{card(H, 13)}));
    // No place at all: refused, with the dark veil on the card.
    EXPECT_FALSE(game->tapCard(game->getCard(card(D, 3)), false, true));
    ASSERT_NE(game->getGlow(), nullptr);
    EXPECT_EQ(game->getGlow()->getParent(), game->getCard(card(D, 3)));
}

TEST_F(MoveRulesTest, ASevenGoesOnlyOnAnEightOfTheOtherColour) {
    rules(0, 1);
    play(TableBuilder().column(0, {{card(D, 8), true}}).column(1, {{card(H, 7), true}}).build());
    EXPECT_FALSE(game->columnAccepts(0, game->getCard(card(H, 7))));
    EXPECT_TRUE(game->columnAccepts(0, game->getCard(card(C, 7))));
    EXPECT_TRUE(game->foundationAccepts(0, game->getCard(card(C, 1))));
    EXPECT_FALSE(game->foundationAccepts(0, game->getCard(card(C, 2))));
}

}  // namespace

namespace {

class LayoutTest : public TableTest {};

TEST_F(LayoutTest, ANewCardScaleReachesEveryCard) {
    rules(0, 1);
    play(TableBuilder().column(0, {{card(S, 13), true}}).build());
    game->setCardScale(0.5f);
    game->placeCards(false);
    for (int id = 0; id < 52; ++id) EXPECT_FLOAT_EQ(game->getCard(id)->getScale(), 0.5f) << id;
}

// A column a king leaves shows its place under the table, marked as a
// foundation's place is, so the target for a king can be seen.
TEST_F(LayoutTest, EveryColumnShowsItsPlaceAsTheFoundationsDo) {
    rules(0, 1);
    play(TableBuilder().column(0, {{card(S, 13), true}}).column(1, {{card(H, 5), true}}).build());
    ASSERT_TRUE(game->tapCard(game->getCard(card(S, 13)), false, true));
    settle();
    ASSERT_TRUE(game->getColumn(0).empty());
    const auto& columns = game->getColumnPlaces();
    const auto& foundations = game->getFoundationPlaces();
    ASSERT_EQ(columns.size(), 7u);
    ASSERT_FALSE(foundations.empty());
    for (int i = 0; i < 7; ++i) {
        const engine::Sprite* place = columns[i];
        EXPECT_EQ(place->getParent(), game) << i;
        EXPECT_TRUE(place->isVisible()) << i;
        EXPECT_EQ(place->getPosition(), game->columnBase(i)) << i;
        EXPECT_EQ(place->getLocalZOrder(), foundations[0]->getLocalZOrder()) << i;
        EXPECT_EQ(place->getFrame(), engine::SpriteFrameCache::getInstance().getFrame("column_empty")) << i;
        EXPECT_FLOAT_EQ(place->getScale(), foundations[0]->getScale()) << i;
    }
    // Off the table they go with the cards.
    game->switchState(Solitaire::kHome, false);
    for (const auto& place : columns) EXPECT_EQ(place->getParent(), nullptr);
}

}  // namespace
