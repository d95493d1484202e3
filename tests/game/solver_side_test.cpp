// The solver at the player's side, in the scene: the table it reads, the hint
// that knows the way, the way back from a lost deal, and the demo that wins
// no statistics.
#include "table_fixture.h"

#include <random>

#include "game/deal_number.h"
#include "game/deal_table.h"
#include "records/played_count.h"
#include "records/stat_data.h"
#include "records/utilities.h"
#include "shell/footer.h"
#include "shell/notice_line.h"
#include "shell/yes_or_no.h"
#include "table/solver/solver.h"

namespace {

constexpr double kAwaitMs = 60'000;

class SolverSideTest : public TableTest {
protected:
    std::vector<deal_table::Deal> shippedDeals() const {
        auto deals = deal_table::readDealTable(SOLVABLE_PATH);
        EXPECT_TRUE(deals && !deals->empty()) << SOLVABLE_PATH;
        return deals ? *deals : std::vector<deal_table::Deal>{};
    }
    void startShipped(std::size_t entry) {
        ASSERT_TRUE(game->startNumberedDeal(deal_number::ofTableEntry(entry)));
        settle();
        ASSERT_TRUE(game->awaitSolver(kAwaitMs));
    }
    SolverAnswer::Verdict verdict() const { return game->getSolverWatch().verdict(); }
};

TEST_F(SolverSideTest, TheTableOfAShippedDealIsTheSolversDealAndItsVerdictTheSolversProof) {
    rules(0, 1);
    const auto deals = shippedDeals();
    for (std::size_t k = 0; k < deals.size(); k += 97) {
        SCOPED_TRACE(k);
        startShipped(k);
        const solver::Position p = solver::positionFromDeal(deals[k]);
        const SolverTable t = game->solverTable();
        for (int c = 0; c < kColumns; ++c) {
            EXPECT_EQ(t.columns[c], p.columns[c]);
            EXPECT_EQ(t.faceDown[c], p.faceDown[c]);
        }
        EXPECT_EQ(t.stock, p.stock);
        EXPECT_EQ(solver::solveDeal(deals[k], {1}).verdict, solver::Verdict::Solved);
        EXPECT_EQ(verdict(), SolverAnswer::Verdict::Winnable);
        EXPECT_GT(game->getSolverWatch().line().size(), 0u);
    }
}

// Following every hint wins the deal: each shows the line's next move, the
// card and the place it goes both lit.
TEST_F(SolverSideTest, TheHintShowsTheNextMoveOfTheWinCardAndPlace) {
    rules(0, 1);
    startShipped(3);
    int placements = 0;
    for (int guard = 0; guard < 400 && game->getCurrState() == Solitaire::kGame; ++guard) {
        ASSERT_TRUE(game->awaitSolver(kAwaitMs));
        ASSERT_EQ(verdict(), SolverAnswer::Verdict::Winnable);
        if (game->getAutoWinMode() != Solitaire::kAutoWinNone) break;  // the rest goes up by itself
        const SolverStep step = game->getSolverWatch().line().front();
        game->requestHint(true);
        const Solitaire::SolverHint& hint = game->getSolverHint();
        ASSERT_NE(game->getGlow(), nullptr);
        switch (step.kind) {
        case SolverStep::Kind::Draw:
            EXPECT_EQ(game->getGlow()->getParent(), game->getStock().back());
            EXPECT_EQ(hint.toKind, Card::kWaste);
            tapStockBase();  // the base lies under the stock's cards: a draw
            break;
        case SolverStep::Kind::Recycle:
            EXPECT_EQ(game->getGlow()->getParent(), game->getStockBase());
            tapStockBase();
            break;
        case SolverStep::Kind::ToColumn:
        case SolverStep::Kind::ToFoundation: {
            ++placements;
            EXPECT_EQ(game->getGlow()->getParent(), game->getCard(step.card));
            EXPECT_EQ(hint.card, step.card);
            EXPECT_EQ(hint.toKind,
                      step.kind == SolverStep::Kind::ToColumn ? Card::kTableau : Card::kFoundation);
            EXPECT_EQ(hint.toIndex, step.to);
            ASSERT_NE(game->getHintTarget(), nullptr);
            EXPECT_NE(game->getHintTarget()->getParent(), nullptr) << "the place is lit too";
            const std::size_t before = game->getUndoHistory().size();
            Card* card = game->getCard(step.card);
            if (step.kind == SolverStep::Kind::ToFoundation) {
                ASSERT_TRUE(game->moveCardToFoundation(card, step.to, false, false, true));
            } else {
                ASSERT_TRUE(game->columnAccepts(step.to, card));
                game->linkOnto(card, step.to);
                game->moveCardToColumn(card, step.to, false);
            }
            ASSERT_GT(game->getUndoHistory().size(), before);
            break;
        }
        }
        settle();
    }
    EXPECT_GT(placements, 10);
    if (game->getAutoWinMode() == Solitaire::kAutoWinOffered) game->getPopup()->yesPushed();
    frames(10 * 60);
    EXPECT_NE(game->getCurrState(), Solitaire::kGame) << "the hints led to the win";
}

TEST_F(SolverSideTest, AfterAnIdleHintTheFirstHintStartsFromTheFirstCandidate) {
    rules(0, 1);
    // The black four on a face-down card fits the red five; the stock is not empty.
    play(TableBuilder()
             .column(0, {{card(S, 13), true}})
             .column(1, {{card(D, 13), true}})
             .column(2, {{card(H, 9), false}, {card(C, 4), true}})
             .column(3, {{card(H, 13), true}})
             .column(4, {{card(D, 5), true}})
             .column(5, {{card(C, 13), true}})
             .stock({card(D, 10)})
             .build());
    game->setHintTimer(Utilities::getTimeTick());
    frames(10 * 60 + 3);
    ASSERT_NE(game->getGlow(), nullptr);
    ASSERT_EQ(game->getGlow()->getParent(), game->getCard(card(C, 4)));  // the idle hint
    frames(60);
    ASSERT_EQ(game->getGlow(), nullptr);
    EXPECT_EQ(game->getHint(true), game->getCard(card(C, 4))) << "not the stock";
}

// A deal played into a loss says how far back it could still be won, and
// Ctrl+Shift+H's undo goes there.
TEST_F(SolverSideTest, ALostDealCountsTheUndosBackAndUndoesToTheLastWinnableTable) {
    rules(0, 1);
    constexpr std::size_t kFirstDeal = 5;
    std::mt19937 random;
    const auto deals = shippedDeals();
    bool lost = false;
    // Deal 6 (entry 5) is lost after 97 actions of this play, every table
    // before decided at once; the other deals are there should the solver's
    // way of search change (many of their tables take the whole budget).
    for (std::size_t n = 0; n < deals.size() && !lost; ++n) {
        const std::size_t k = (n + kFirstDeal) % deals.size();
        random.seed(static_cast<unsigned>(k));
        startShipped(k);
        if (verdict() != SolverAnswer::Verdict::Winnable) continue;
        // Greedy random play: any card that has a place, else a draw.
        for (int action = 0; action < 120 && !lost && game->getCurrState() == Solitaire::kGame; ++action) {
            std::vector<Card*> movable;
            for (int c = 0; c < kColumns; ++c)
                for (Card* card : game->getColumn(c))
                    if (card->getFlipped() && game->tapCard(card, true, false)) movable.push_back(card);
            if (!game->getWaste().empty() && game->tapCard(game->getWaste().back(), true, false))
                movable.push_back(game->getWaste().back());
            if (!movable.empty() && random() % 3 != 0)
                game->tapCard(movable[random() % movable.size()], false, false);
            else
                tapStockBase();
            settle();
            ASSERT_TRUE(game->awaitSolver(kAwaitMs));
            lost = verdict() == SolverAnswer::Verdict::Lost &&
                   game->getSolverWatch().lastWinnableUndo().has_value();
        }
    }
    ASSERT_TRUE(lost) << "no shipped deal was played into a loss";
    const int back = *game->getSolverWatch().lastWinnableUndo();
    ASSERT_GT(back, 0);
    const int depth = game->undoDepth();
    game->requestHint(true);
    EXPECT_NE(game->getNoticeLine()->getText().find(std::to_string(back)), std::string::npos)
        << game->getNoticeLine()->getText();
    ASSERT_TRUE(game->undoToLastWinnable());
    settle();
    EXPECT_EQ(game->undoDepth(), depth - back);
    EXPECT_TRUE(game->getFooter()->getUndoUsed());
    ASSERT_TRUE(game->awaitSolver(kAwaitMs));
    EXPECT_EQ(verdict(), SolverAnswer::Verdict::Winnable);
    EXPECT_FALSE(game->undoToLastWinnable()) << "nothing to undo in a winnable deal";
}

// The demo plays a winnable deal to its end at its pace; the win is no win of
// the player's: the deal is counted as played, and neither the wins nor a
// streak grow.
TEST_F(SolverSideTest, TheDemoFinishesAWinnableDealWithoutAWinInTheStatistics) {
    rules(0, 1);
    startShipped(0);
    const int totalWins = Settings::getInstance()->getTotalWins();
    game->startDemo();
    ASSERT_TRUE(game->getDemoRunning());
    frames(30);  // 0.5 s: a move at once, the next 400 ms later
    EXPECT_EQ(moves(), 2);
    for (int i = 0; i < 2000 && game->getCurrState() == Solitaire::kGame; ++i) {
        ASSERT_TRUE(game->awaitSolver(kAwaitMs));
        frames(25);
    }
    ASSERT_EQ(game->getCurrState(), Solitaire::kVictory);
    EXPECT_FALSE(game->getDemoRunning());
    frames(8 * 60);
    EXPECT_EQ(game->getCurrState(), Solitaire::kResult);
    StatData record(1, 1);
    EXPECT_EQ(record.getWins(), 0);
    EXPECT_EQ(record.getCurrentStreak(), 0);
    const PlayedCount count = PlayedCount::load(1, 1);
    EXPECT_EQ(count.played, 1);
    EXPECT_EQ(count.won, 0);
    EXPECT_EQ(Settings::getInstance()->getTotalWins(), totalWins);
}

TEST_F(SolverSideTest, ADealTheDemoPlayedInKeepsItsMarkThroughASaveAndARestore) {
    rules(0, 1);
    startShipped(1);
    game->startDemo();
    frames(30);
    game->stopDemo();
    settle();
    ASSERT_TRUE(game->getDemoPlayed());
    game->saveGame();
    startShipped(2);
    EXPECT_FALSE(game->getDemoPlayed());
    game->saveGame();
    startShipped(1);
    game->startDemo();
    frames(30);
    game->stopDemo();
    settle();
    game->saveGame();
    ASSERT_TRUE(game->loadGame());
    EXPECT_TRUE(game->getDemoPlayed());  // a win from here on does not count
}

TEST_F(SolverSideTest, ATouchStopsTheDemoAndDoesNothingElse) {
    rules(0, 1);
    startShipped(1);
    game->startDemo();
    frames(60);
    ASSERT_TRUE(game->getDemoRunning());
    settle();
    const int before = moves();
    touchAt(game->getStockBase()->getPosition());  // would draw, were the demo not on
    EXPECT_FALSE(game->getDemoRunning());
    frames(120);
    EXPECT_EQ(moves(), before);
}

}  // namespace
