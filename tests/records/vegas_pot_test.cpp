// The Vegas pot and the best cumulative pot through the game scene: what is
// stored after each move, after leaving a deal and across a restart.
#include "../game/table_fixture.h"

#include "engine/key_value_store.h"
#include "records/header.h"
#include "records/settings.h"
#include "records/stat_data.h"

namespace {

class VegasPotTest : public TableTest {
protected:
    static int storedPot() {
        auto& kv = engine::KeyValueStore::getInstance();
        kv.open(kv.path());
        return kv.getInt("CURRENT_POT", 0);
    }
    // Two aces on top of columns, to be sent to the foundations one by one.
    static SavedGame twoAces() {
        return TableBuilder().column(0, {{card(H, 1), true}}).column(1, {{card(S, 1), true}}).build();
    }
};

TEST_F(VegasPotTest, TheStoredPotIsThePotShownAfterEveryMoveAndAfterLeavingTheDeal) {
    Settings* s = Settings::getInstance();
    rules(1, 1);
    s->setCumulative(true);
    s->setWinnings(58 + 52);
    s->saveSettings();
    game->restartGame(false);
    ASSERT_EQ(score(), 58);
    EXPECT_EQ(storedPot(), 58);

    const SavedGame table = twoAces();
    SavedGame atPot = table;
    atPot.score = score();
    play(atPot);
    for (Suit suit : {H, S}) {
        ASSERT_TRUE(game->tapCard(game->getCard(card(suit, 1)), false, true));
        EXPECT_EQ(storedPot(), score());
    }
    ASSERT_EQ(score(), 68);
    // Left through the home screen, then the app ends: the next deal starts from the pot shown.
    game->switchState(Solitaire::kHome, false);
    ASSERT_EQ(restartSettings()->getWinnings(), 68);
    game->restartGame(false);
    EXPECT_EQ(score(), 68 - 52);
}

TEST_F(VegasPotTest, ABestCumulativePotIsNeverLoweredByAnotherMode) {
    struct Case {
        const char* mode;
        int scoring;
        bool cumulative;
    };
    const Case cases[] = {
        {"standard", 0, false}, {"no score", 2, false}, {"Vegas, not cumulative", 1, false}};
    for (const Case& c : cases) {
        StatData best(0, 1);
        best.setBestCumulative(250);
        ASSERT_TRUE(best.push());
        Settings* s = Settings::getInstance();
        rules(c.scoring, 1);
        s->setWinnable(false);
        s->setCumulative(c.cumulative);
        game->restartGame(false);
        play(twoAces());
        ASSERT_TRUE(game->tapCard(game->getCard(card(H, 1)), false, true));
        EXPECT_EQ(StatData(0, 1).getBestCumulative(), 250) << c.mode;
        // Leaving cumulative Vegas still empties the pot.
        EXPECT_EQ(storedPot(), 0) << c.mode;
    }
}

}  // namespace
