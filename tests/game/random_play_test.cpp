// Seeded deals played at random, undos included: every history that play
// makes must be one the saved game accepts, or a save would be refused, and
// the model's table must stay whole, its faces those of the scene's cards.
#include "table_fixture.h"

#include <random>

#include "engine/clock.h"
#include "records/settings.h"
#include "table/table_check.h"

namespace {

class RandomPlayTest : public TableTest {
protected:
    // One random action of a player; false once the deal is won.
    bool act(std::mt19937& pick) {
        switch (pick() % 6) {
        case 0:
        case 1: {
            const auto& column = game->getColumn(static_cast<int>(pick() % 7));
            std::vector<Card*> open;
            for (Card* c : column)
                if (c->getFlipped()) open.push_back(c);
            if (!open.empty()) game->tapCard(open[pick() % open.size()], false, true);
            break;
        }
        case 2:
            if (!game->getWaste().empty()) game->tapCard(game->getWaste().back(), false, true);
            break;
        case 3: {
            const auto& foundation = game->getFoundation(static_cast<int>(pick() % 4));
            if (!foundation.empty()) game->tapCard(foundation.back(), false, true);
            break;
        }
        case 4:
            if (!game->getStock().empty())
                game->tapDeck();
            else
                tapStockBase();
            break;
        default: game->undo(); break;
        }
        if (pick() % 4 == 0) frames(static_cast<int>(pick() % 8));
        return game->getCurrState() == Solitaire::kGame;
    }
};

TEST_F(RandomPlayTest, EveryHistoryPlayMakesIsAccepted) {
    struct Rules {
        int scoring, draw;
    };
    for (Rules r : {Rules{0, 1}, Rules{0, 3}, Rules{1, 3}}) {
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(testing::Message()
                         << "scoring " << r.scoring << " draw " << r.draw << " seed " << seed);
            rules(r.scoring, r.draw);
            Settings::getInstance()->setWinnable(false);
            engine::Clock::advance(1000.0 * seed);  // the shuffle's seed
            game->restartGame(false);
            std::mt19937 pick(seed);
            for (int step = 0; step < 300 && act(pick); ++step) {
                const SavedGame now = table();
                ASSERT_TRUE(saved_game::isValid(now)) << "after step " << step;
                const table::Table& model = game->getTable();
                ASSERT_EQ(table::inconsistency(model), "") << "after step " << step;
                for (int c = 0; c < kColumns; ++c)
                    for (std::size_t k = 0; k < model.columns[c].size(); ++k)
                        ASSERT_EQ(model.isFaceUp(c, int(k)), game->getCard(model.columns[c][k])->getFlipped())
                            << "column " << c << " place " << k << " after step " << step;
            }
        }
    }
}

}  // namespace
