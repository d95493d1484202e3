// The paused table: every card on it lies under a back, however the piles
// spread it and however the pause came about.
#include "table_fixture.h"

#include "engine/director.h"

namespace {

class PauseCoverTest : public TableTest {
protected:
    // The cards on the table that no back of the cover hides.
    std::vector<int> uncovered() const {
        std::vector<int> out;
        for (int id = 0; id < 52; ++id) {
            Card* c = game->getCard(id);
            if (c->getParent() && !game->isCovered(c)) out.push_back(id);
        }
        return out;
    }
};

TEST_F(PauseCoverTest, TheWasteFanAndALongColumnAreCoveredLiveRestoredAndTurned) {
    rules(0, 3);
    // A fanned waste of three and a face-up run long enough to be squeezed.
    play(TableBuilder()
             .column(0, {{card(S, 13), true},
                         {card(H, 12), true},
                         {card(C, 11), true},
                         {card(D, 10), true},
                         {card(S, 9), true},
                         {card(H, 8), true},
                         {card(C, 7), true},
                         {card(D, 6), true},
                         {card(S, 5), true},
                         {card(H, 4), true},
                         {card(C, 3), true},
                         {card(D, 2), true}})
             .column(1, {{card(C, 13), false}, {card(D, 13), false}, {card(H, 13), true}})
             .waste({card(D, 1), card(C, 12), card(S, 4)})
             .stock({card(H, 1), card(C, 1)})
             .build());
    game->saveGame();

    struct Case {
        const char* how;
        float w, h;
    };
    for (const Case& c : {Case{"paused", 720, 1280}, Case{"paused", 1280, 720}, Case{"restored", 720, 1280},
                          Case{"restored", 1280, 720}}) {
        SCOPED_TRACE(std::string(c.how) + " " + std::to_string(int(c.w)) + "x" + std::to_string(int(c.h)));
        engine::Director::getInstance().setWinSize({c.w, c.h});
        if (std::string(c.how) == "restored") {
            reopen();
        } else {
            if (game->getPaused()) game->pause();
            game->redraw(false);
            game->pause();
        }
        ASSERT_EQ(game->getCurrState(), Solitaire::kPause);
        EXPECT_EQ(uncovered(), std::vector<int>{});
        ASSERT_EQ(game->getWaste().size(), 3u);
        EXPECT_TRUE(game->isCovered(game->getWaste().back())) << "the top waste card";
        // Turned while paused, the cover is laid again for the new places.
        engine::Director::getInstance().setWinSize({c.h, c.w});
        game->redraw(false);
        EXPECT_EQ(uncovered(), std::vector<int>{});
    }
    // Resumed, nothing is covered.
    game->pause();
    ASSERT_EQ(game->getCurrState(), Solitaire::kGame);
    EXPECT_FALSE(game->isCovered(game->getWaste().back()));
}

}  // namespace
