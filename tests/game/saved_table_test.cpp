// A deal played, saved, loaded by a new scene, and undone back to the deal.
#include "table_fixture.h"

#include "engine/director.h"
#include "engine/files.h"
#include "game/saved_game.h"
#include "records/header.h"

namespace {

// Adds nothing to the fixture; it only groups the tests that hand a table from one scene to the
// next through the saved game.
class SavedTableTest : public TableTest {};

TEST_F(SavedTableTest, TheWholeTableAndItsHistoryComeBack) {
    rules(0, 3);
    // Column 1 hides the five of clubs so that one tap makes two records, and the ace lies at the
    // bottom of the stock so that a draw of three brings it to the top of the waste.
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
    // A copy, because game is pointed at another scene before the comparison.
    const auto history = game->getUndoHistory();
    // The draw, the ace, the nine and the turn-over of the five: three actions, four records.
    ASSERT_EQ(history.size(), 4u);
    const int savedScore = score(), savedMoves = moves();

    // A new scene finds the saved game and opens it paused.
    auto scene = Solitaire::createScene();
    engine::Director::getInstance().runWithScene(scene);
    // The cast is unchecked, so this relies on the table being the last child of the scene. The
    // fixture's helpers read through game and from here on report the new scene.
    game = static_cast<Solitaire*>(scene->getChildren().back().get());
    EXPECT_EQ(game->getCurrState(), Solitaire::kPause);
    EXPECT_TRUE(game->getPaused());
    EXPECT_EQ(score(), savedScore);
    EXPECT_EQ(moves(), savedMoves);
    // The draw took the stock from its end, giving three of hearts, queen of clubs, ace of
    // diamonds; the ace then left for the foundation.
    EXPECT_EQ(ids(game->getWaste()), (std::vector<int>{card(H, 3), card(C, 12)}));
    EXPECT_EQ(ids(game->getFoundation(0)), (std::vector<int>{card(D, 1)}));
    EXPECT_TRUE(game->getCard(card(C, 5))->getFlipped());
    ASSERT_EQ(game->getUndoHistory().size(), history.size());
    for (size_t i = 0; i < history.size(); ++i) {
        EXPECT_EQ(game->getUndoHistory()[i].to.pile, history[i].to.pile);
        EXPECT_EQ(game->getUndoHistory()[i].from.place, history[i].from.place);
        EXPECT_EQ(game->getUndoHistory()[i].count, history[i].count);
    }

    game->pause();  // resume
    ASSERT_EQ(game->getCurrState(), Solitaire::kGame);
    // Three undos empty four records, since the turn-over goes back together with the nine's move.
    game->undo();
    game->undo();
    game->undo();
    EXPECT_TRUE(game->getUndoHistory().empty());
    // Undoing the draw must reverse the order again, or the ace would end up on top of the stock
    // instead of at its bottom.
    EXPECT_EQ(ids(game->getStock()), (std::vector<int>{card(D, 1), card(C, 12), card(H, 3)}));
    EXPECT_FALSE(game->getCard(card(C, 5))->getFlipped());
    EXPECT_EQ(ids(game->getColumn(1)), (std::vector<int>{card(C, 5), card(D, 9)}));
}

// What lies on what, by id (-1 for nothing), for every card.
std::vector<std::pair<int, int>> links(Solitaire* game) {
    // Card ids run from 0 to 51, so -1 cannot be mistaken for a card.
    auto id = [](Card* c) { return c ? c->generateID() : -1; };
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < 52; ++i)
        out.push_back({id(game->getCard(i)->getPrevious()), id(game->getCard(i)->getNext())});
    return out;
}

TEST_F(SavedTableTest, ARestoredTableIsLinkedAsPlayLeftIt) {
    rules(0, 1);
    play(TableBuilder()
             .column(0, {{card(C, 5), false}, {card(H, 1), true}})
             .column(1, {{card(H, 2), true}})
             .column(2, {{card(S, 4), true}})
             .column(3, {{card(D, 10), false}, {card(S, 9), true}, {card(H, 8), true}})
             .column(4, {{card(H, 10), true}})
             .waste({card(H, 3)})
             .stock({card(C, 12), card(D, 1)})
             .build());
    // The order matters: the two is accepted only once the ace is up, and the three only on the
    // two.
    for (int id : {card(H, 1), card(H, 2), card(H, 3)})  // up, on the ace, from the waste
        ASSERT_TRUE(game->tapCard(game->getCard(id), false, true)) << id;
    ASSERT_TRUE(game->tapCard(game->getCard(card(H, 3)), false, true));  // back down onto the black four
    game->tapDeck();
    ASSERT_TRUE(
        game->tapCard(game->getCard(card(D, 1)), false, true));  // from the waste to an empty foundation
    ASSERT_TRUE(game->tapCard(game->getCard(card(S, 9)), false, true));  // a run onto the red ten
    settle();
    // Pins the piles before the links are taken: the three of hearts has gone up and come down
    // again, so the two must be the top card with nothing left linked above it.
    ASSERT_EQ(ids(game->getFoundation(0)), (std::vector<int>{card(H, 1), card(H, 2)}));
    const auto played = links(game);

    auto scene = Solitaire::createScene();
    engine::Director::getInstance().runWithScene(scene);
    game = static_cast<Solitaire*>(scene->getChildren().back().get());
    // Shows that the game was really loaded, so a difference below is one of links and not of a
    // missing table.
    ASSERT_EQ(ids(game->getFoundation(0)), (std::vector<int>{card(H, 1), card(H, 2)}));
    const auto restored = links(game);
    // Both directions are compared for every card, so a link mended on one side only still fails,
    // under the id of its card.
    for (int i = 0; i < 52; ++i) {
        EXPECT_EQ(restored[i].first, played[i].first) << "previous of card " << i;
        EXPECT_EQ(restored[i].second, played[i].second) << "next of card " << i;
    }
}

TEST_F(SavedTableTest, ACoveredFoundationCardOfARestoredGameRefusesATouch) {
    rules(0, 1);
    play(TableBuilder()
             .foundation(0, {card(H, 1), card(H, 2), card(H, 3), card(H, 4)})
             .column(0, {{card(C, 3), true}})
             .build());
    // Let the touch reach the two of hearts, which a black three would take.
    game->getCard(card(H, 3))->setVisible(false);
    game->getCard(card(H, 4))->setVisible(false);
    // With the three and four hidden, the touch falls on the two of hearts. If it were taken as a
    // tap, column 0 would become three of clubs, two of hearts.
    touchAt(game->foundationPosition(0));
    settle();
    EXPECT_EQ(ids(game->getFoundation(0)),
              (std::vector<int>{card(H, 1), card(H, 2), card(H, 3), card(H, 4)}));
    EXPECT_EQ(ids(game->getColumn(0)), (std::vector<int>{card(C, 3)}));
    EXPECT_TRUE(game->getUndoHistory().empty());
}

TEST_F(SavedTableTest, AHistoryUndoCouldNotTakeBackMeansNoSavedGame) {
    rules(0, 1);
    play(TableBuilder().column(0, {{card(S, 13), true}}).waste({card(D, 2), card(H, 12)}).build());
    ASSERT_TRUE(game->tapCard(game->getCard(card(H, 12)), false, true));
    SavedGame damaged = table();
    // The table is valid before the change, so the refusal below rests on the one altered field.
    ASSERT_TRUE(saved_game::isValid(damaged));
    // The queen left place 1 of the waste, above the two of diamonds. Place 0 is still occupied by
    // the two, so the record no longer fits the piles.
    damaged.history.back().from.place = 0;  // back under the two of diamonds
    auto bytes = saved_game::encodeGame(damaged);
    ASSERT_TRUE(
        engine::Files::writeAtomically((dir / saved_game::kGameFile).string(), bytes.data(), bytes.size()));

    auto scene = Solitaire::createScene();
    engine::Director::getInstance().runWithScene(scene);
    game = static_cast<Solitaire*>(scene->getChildren().back().get());
    // A accepted save would have opened on the pause screen, as in the first test.
    EXPECT_EQ(game->getCurrState(), Solitaire::kHome);
}

TEST_F(SavedTableTest, UndoTakesTheCardItsRecordNames) {
    rules(0, 1);
    SavedGame crafted = TableBuilder()
                            .column(0, {{card(S, 13), true}, {card(H, 12), true}, {card(C, 11), true}})
                            .waste({card(D, 2)})
                            .build();
    // The first place is where the card lies now, the second where undo puts it back. Place 1 of
    // the column is the queen, with the jack on top, so an undo that simply took the last card
    // would move the jack.
    crafted.history.push_back(
        {{table::PileKind::Column, 0, 1}, {table::PileKind::Waste, 0, 1}, 0, false, 0});  // names the queen
    play(crafted);
    game->undo();
    EXPECT_EQ(ids(game->getWaste()), (std::vector<int>{card(D, 2), card(H, 12)}));
    EXPECT_EQ(ids(game->getColumn(0)), (std::vector<int>{card(S, 13), card(C, 11)}));
    // One counter for each card id: a lost card leaves 0 and a doubled one 2, which a plain total
    // could miss when both happen at once.
    std::vector<int> seen(52, 0);
    const SavedGame after = table();
    for (int id : after.stock) ++seen[id];
    for (int id : after.waste) ++seen[id];
    for (const auto& column : after.columns)
        for (const auto& c : column) ++seen[c.id];
    for (const auto& foundation : after.foundations)
        for (int id : foundation) ++seen[id];
    EXPECT_EQ(seen, std::vector<int>(52, 1));
}

TEST_F(SavedTableTest, GoingHomeDeletesTheSavedGame) {
    rules(0, 1);
    play(TableBuilder().column(0, {{card(S, 13), true}}).build());
    game->saveGame();
    // Proves that there is a save to delete; without it the last check would pass even if nothing
    // had ever been written.
    ASSERT_TRUE(saved_game::loadGameFiles(dir.string() + "/"));
    game->switchState(Solitaire::kHome, false);
    EXPECT_FALSE(saved_game::loadGameFiles(dir.string() + "/"));
}

}  // namespace
