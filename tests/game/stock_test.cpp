// Drawing, recycling and their undo, under each scoring type.
#include "table_fixture.h"

#include "engine/sprite_frame_cache.h"
#include "records/header.h"
#include "shell/popup_type.h"
#include "shell/yes_or_no.h"

namespace {

// The base's picture shows whether a recycle is still allowed, so the tests read it by comparing
// the frame pointer with the cached card_block frame. Every other frame counts as "other".
class StockTest : public TableTest {
protected:
    std::string baseFrame() {
        auto* frame = game->getStockBase()->getFrame();
        return frame == engine::SpriteFrameCache::getInstance().getFrame("card_block").get() ? "card_block"
                                                                                             : "other";
    }
};

// Piles are listed bottom to top and drawn from the back, so C9 leaves the stock first and D4 ends
// on top of the waste. Undo has to reverse that order as well as turn the cards face down.
TEST_F(StockTest, DrawThreeWithTwoLeftDrawsTwoAndUndoReturnsThem) {
    rules(0, 3);
    play(TableBuilder()
             .stock({card(D, 4), card(C, 9)})
             .waste({card(H, 2)})
             .column(0, {{card(S, 13), true}})
             .build(30));
    game->tapDeck();
    EXPECT_TRUE(game->getStock().empty());
    EXPECT_EQ(ids(game->getWaste()), (std::vector<int>{card(H, 2), card(C, 9), card(D, 4)}));
    // The short draw is recorded with the two cards that really moved, not the three asked for;
    // undo has to return exactly that many.
    const Move& draw = game->getUndoHistory().back();
    EXPECT_EQ(draw.count, 2);
    EXPECT_EQ(draw.to.pile, table::PileKind::Waste);
    EXPECT_EQ(draw.from.pile, table::PileKind::Stock);
    EXPECT_EQ(moves(), 1);
    // Positions are read below, so the cards must have finished moving first.
    settle();
    // The fan shows the top three, half a card apart.
    float x0 = game->getCard(card(H, 2))->getPositionX();
    // From the lowest fan card to the top one are two steps of half a card, which makes one full
    // scaled card width.
    EXPECT_NEAR(game->getCard(card(D, 4))->getPositionX() - x0,
                game->getCard(0)->getContentSize().width * game->getCardScale(), 0.01);

    game->undo();
    EXPECT_EQ(ids(game->getStock()), (std::vector<int>{card(D, 4), card(C, 9)}));
    EXPECT_FALSE(game->getCard(card(C, 9))->getFlipped());
    EXPECT_EQ(ids(game->getWaste()), (std::vector<int>{card(H, 2)}));
    // Undo costs 2 points under this scoring, 30 to 28, and counts as a move of its own, so the
    // move count goes from 1 to 2.
    EXPECT_EQ(score(), 28);
    EXPECT_EQ(moves(), 2);
}

// Each case starts at 500 points and recycles the same two cards until its list ends or a recycle
// is refused. With scoring 0, draw one loses 100 each time, while draw three has two free recycles
// and then loses 20 each. With scoring 1, draw one allows no recycle and draw three allows two.
TEST_F(StockTest, RecycleLimitsAndPenaltiesFollowTheScoringType) {
    struct Case {
        int scoring, draw;
        std::vector<int> scoreAfterEach;  // -1: the recycle was refused
        bool blockedAtStart;
    };
    const Case cases[] = {
        {0, 1, {400, 300, 200}, false},
        {0, 3, {500, 500, 480, 460}, false},
        {1, 1, {-1}, true},
        {1, 3, {500, 500, -1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scoring " << c.scoring << " draw " << c.draw);
        rules(c.scoring, c.draw);
        play(TableBuilder().waste({card(D, 4), card(C, 9)}).column(0, {{card(S, 13), true}}).build(500));
        EXPECT_EQ(baseFrame() == "card_block", c.blockedAtStart);
        int shuffles = 0;
        for (int expected : c.scoreAfterEach) {
            tapStockBase();
            if (expected < 0) {
                // A refused tap must change nothing: the count stays and both cards remain in the
                // waste.
                EXPECT_EQ(game->getShuffleCount(), shuffles);
                EXPECT_EQ(game->getWaste().size(), 2u);
                break;
            }
            ++shuffles;
            EXPECT_EQ(game->getShuffleCount(), shuffles);
            // Recycling turns the waste over, so D4 is drawn first again and every pass rebuilds
            // the same waste.
            EXPECT_EQ(ids(game->getStock()), (std::vector<int>{card(C, 9), card(D, 4)}));
            EXPECT_EQ(score(), expected);
            game->tapDeck();
            // Draw one needs a second tap to empty the stock; draw three takes both cards at once.
            if (c.draw == 1) game->tapDeck();
            // The emptied stock left no move: the modal notice is played on past.
            EXPECT_EQ(game->getRequestedPopup(), kPopupNoMoreMoves);
            game->closePopup();
        }
    }
}

// Two recycles use up the draw-three limit, which blocks the base. Undoing the second must give
// back the count, the picture and the waste card together.
TEST_F(StockTest, UndoOfTheLastVegasRecycleAllowsAnother) {
    rules(1, 3);
    play(TableBuilder().waste({card(D, 4)}).column(0, {{card(S, 13), true}}).build(-52));
    tapStockBase();
    game->tapDeck();
    game->closePopup();  // the no-more-moves notice
    tapStockBase();
    EXPECT_EQ(game->getShuffleCount(), 2);
    EXPECT_EQ(baseFrame(), "card_block");
    game->undo();
    EXPECT_EQ(game->getShuffleCount(), 1);
    EXPECT_NE(baseFrame(), "card_block");
    EXPECT_EQ(ids(game->getWaste()), (std::vector<int>{card(D, 4)}));
    EXPECT_TRUE(game->getStock().empty());
    EXPECT_EQ(score(), -52);  // Vegas undo is free
}

TEST_F(StockTest, NoMoreMovesHoldsTheClockUntilPlayOn) {
    rules(0, 1);
    play(TableBuilder()
             .column(0, {{card(S, 13), true}})
             .column(6, {{card(D, 5), true}})
             .stock({card(H, 9)})
             .build());
    // The red nine fits neither the black king nor the red five.
    game->tapDeck();  // the last card, and nothing can move
    ASSERT_EQ(game->getRequestedPopup(), kPopupNoMoreMoves);
    ASSERT_TRUE(Solitaire::isSomethingOpened);
    const double before = game->getHeader()->getTimeDiff();
    frames(120);
    EXPECT_NEAR(game->getHeader()->getTimeDiff(), before, 20) << "the clock runs behind the question";
    // The 120 frames after this are two seconds of play, hence the 2000 ms expected below.
    game->getPopup()->noPushed();  // "Play on"
    EXPECT_FALSE(Solitaire::isSomethingOpened);
    frames(120);
    EXPECT_NEAR(game->getHeader()->getTimeDiff() - before, 2000, 50)
        << "Play on did not start the clock again";
}

// With nothing to turn over, the tap still raises the recycle count and leaves an undo entry, but
// neither moves nor score change.
TEST_F(StockTest, EmptyStockAndWasteStillCountARecycle) {
    rules(0, 3);
    play(TableBuilder().column(0, {{card(S, 13), true}}).build(100));
    tapStockBase();
    EXPECT_EQ(game->getShuffleCount(), 1);
    EXPECT_EQ(game->getUndoHistory().size(), 1u);
    EXPECT_EQ(moves(), 0);
    EXPECT_EQ(score(), 100);
}

}  // namespace
