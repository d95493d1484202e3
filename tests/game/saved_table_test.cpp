// A deal played, saved, loaded by a new scene, and undone back to the deal.
#include "table_fixture.h"

#include "engine/director.h"
#include "game/saved_game.h"
#include "records/header.h"

namespace {

class SavedTableTest : public TableTest {};

TEST_F(SavedTableTest, TheWholeTableAndItsHistoryComeBack) {
    rules(0, 3);
    play(TableBuilder()
             .column(0, {{card(S, 13), true}})
             .column(1, {{card(C, 5), false}, {card(D, 9), true}})
             .column(2, {{card(S, 10), true}})
             .stock({card(D, 1), card(C, 12), card(H, 3)})
             .build(40));
    game->tapDeck();                                                     // draw 3
    ASSERT_TRUE(game->tapCard(game->getCard(card(D, 1)), false, true));  // ace up
    ASSERT_TRUE(game->tapCard(game->getCard(card(D, 9)), false, true));  // uncovers the five
    settle();
    const auto history = game->getUndoHistory();
    ASSERT_EQ(history.size(), 4u);
    const int savedScore = score(), savedMoves = moves();

    // A new scene finds the saved game and opens it paused.
    auto scene = Solitaire::createScene();
    engine::Director::getInstance().runWithScene(scene);
    game = static_cast<Solitaire*>(scene->getChildren().back().get());
    EXPECT_EQ(game->getCurrState(), Solitaire::kPause);
    EXPECT_TRUE(game->getPaused());
    EXPECT_EQ(score(), savedScore);
    EXPECT_EQ(moves(), savedMoves);
    EXPECT_EQ(ids(game->getWaste()), (std::vector<int>{card(H, 3), card(C, 12)}));
    EXPECT_EQ(ids(game->getFoundation(0)), (std::vector<int>{card(D, 1)}));
    EXPECT_TRUE(game->getCard(card(C, 5))->getFlipped());
    ASSERT_EQ(game->getUndoHistory().size(), history.size());
    for (size_t i = 0; i < history.size(); ++i) {
        EXPECT_EQ(game->getUndoHistory()[i].to.name, history[i].to.name);
        EXPECT_EQ(game->getUndoHistory()[i].from.place, history[i].from.place);
        EXPECT_EQ(game->getUndoHistory()[i].count, history[i].count);
    }

    game->pause();  // resume
    ASSERT_EQ(game->getCurrState(), Solitaire::kGame);
    game->undo();
    game->undo();
    game->undo();
    EXPECT_TRUE(game->getUndoHistory().empty());
    EXPECT_EQ(ids(game->getStock()), (std::vector<int>{card(D, 1), card(C, 12), card(H, 3)}));
    EXPECT_FALSE(game->getCard(card(C, 5))->getFlipped());
    EXPECT_EQ(ids(game->getColumn(1)), (std::vector<int>{card(C, 5), card(D, 9)}));
}

TEST_F(SavedTableTest, GoingHomeDeletesTheSavedGame) {
    rules(0, 1);
    play(TableBuilder().column(0, {{card(S, 13), true}}).build());
    game->saveGame();
    ASSERT_TRUE(saved_game::loadGameFiles(dir.string() + "/"));
    game->switchState(Solitaire::kHome, false);
    EXPECT_FALSE(saved_game::loadGameFiles(dir.string() + "/"));
}

}  // namespace
