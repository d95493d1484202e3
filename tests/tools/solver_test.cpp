/*
 * Tests the solver on small tables built by hand, whose outcome is known, and on generated and
 * shuffled deals. A claimed win is not taken at its word in these bulk and hand-built cases: the
 * move list is replayed by move_checker from the same start and with the same draw count. The
 * hand-built tables come from functions that return a fresh position on each call, so one test can
 * spoil its copy without harming another. Searches are cut short in two ways, by a limit given
 * with the draw count and by a callback that asks to stop.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <random>

#include "dealgen/deal_generator.h"
#include "move_checker.h"
#include "solver/solution_format.h"
#include "table/solver/solver.h"

namespace {

// Card numbers start at 1 and ids at 0: hearts(13) is 26 + 13 - 1 = 38 and spades(12) is 50, the
// ids in the expected texts below.
int diamonds(int n) { return n - 1; }
int clubs(int n) { return 13 + n - 1; }
int hearts(int n) { return 26 + n - 1; }
int spades(int n) { return 39 + n - 1; }

// Bottom card first, as a foundation grows; a last of 0 gives an empty pile.
std::vector<int> suitUpTo(int (*card)(int), int last) {
    std::vector<int> pile;
    for (int n = 1; n <= last; ++n) pile.push_back(card(n));
    return pile;
}

// The deal record that deals the position's columns and stock.
deal_table::Deal dealFromPosition(const solver::Position& position) {
    // Undoes solver::positionFromDeal: the stock from bottom to top, then columns 6 to 0, each
    // from its top card down. It needs a freshly dealt table, with 24 stock cards and c + 1 cards
    // in column c, which makes 24 + 28 = 52. Face-down counts, waste and foundations are not
    // carried over.
    deal_table::Deal deal{};
    std::size_t k = 0;
    for (int id : position.stock) deal[k++] = std::uint8_t(id);
    for (int column = 6; column >= 0; --column)
        for (int place = column; place >= 0; --place)
            deal[k++] = std::uint8_t(position.columns[column][place]);
    return deal;
}

void expectWonLegally(const solver::Position& start, const solver::SolveResult& result, int draw) {
    // A failed ASSERT leaves only this helper, not the test that called it; it keeps the replay
    // from running on a result without a solution.
    ASSERT_EQ(result.verdict, solver::Verdict::Solved) << result.error;
    const auto outcome = move_checker::replay(start, result.moves, draw);
    EXPECT_TRUE(outcome.legal) << outcome.error;
    EXPECT_TRUE(outcome.won);
}

// Three cards left: the king of hearts covers the queen of spades, the king of
// spades waits in the stock.
solver::Position nearlyFinished() {
    solver::Position p;
    // The foundations stand in another order than the suits in the ids (spades first, hearts
    // second), so the moves must name the pile where a suit really lies.
    p.foundations = {suitUpTo(spades, 11), suitUpTo(hearts, 12), suitUpTo(diamonds, 13), suitUpTo(clubs, 13)};
    p.columns[2] = {spades(12), hearts(13)};
    p.faceDown[2] = 1;
    p.stock = {spades(13)};
    return p;
}

TEST(Solver, NearlyFinishedTableHasItsKnownSolution) {
    for (int draw : {1, 3}) {
        const auto result = solver::solve(nearlyFinished(), {draw});
        ASSERT_EQ(result.verdict, solver::Verdict::Solved) << result.error;
        // Places count from 0, so the king of hearts lands at place 12 on a foundation of twelve
        // cards. One text serves both draw counts because the stock holds a single card.
        EXPECT_EQ(solver::formatText(result.moves),
                  "move 38 from tableau 2 1 to foundation 1 12 reveals 50\n"
                  "move 50 from tableau 2 0 to foundation 0 11\n"
                  "draw 51\n"
                  "move 51 from flipped 0 0 to foundation 0 12\n");
        expectWonLegally(nearlyFinished(), result, draw);
    }
}

TEST(Solver, JsonNamesEveryMovedCardAndItsPiles) {
    const auto result = solver::solve(nearlyFinished(), {1});
    rapidjson::Document json;
    json.Parse(solver::formatJson(result, 1).c_str());
    ASSERT_FALSE(json.HasParseError());
    EXPECT_STREQ(json["verdict"].GetString(), "solved");
    EXPECT_EQ(json["draw"].GetInt(), 1);
    const auto& moves = json["moves"];
    ASSERT_EQ(moves.Size(), 4u);
    EXPECT_STREQ(moves[0]["type"].GetString(), "move");
    EXPECT_EQ(moves[0]["card"].GetInt(), 38);
    EXPECT_STREQ(moves[0]["from"]["pile"].GetString(), "tableau");
    EXPECT_EQ(moves[0]["from"]["index"].GetInt(), 2);
    EXPECT_EQ(moves[0]["from"]["place"].GetInt(), 1);
    EXPECT_STREQ(moves[0]["to"]["pile"].GetString(), "foundation");
    EXPECT_EQ(moves[0]["to"]["index"].GetInt(), 1);
    EXPECT_EQ(moves[0]["reveals"].GetInt(), 50);
    // The queen was the column's last card, so nothing turns over and the key is left out
    // altogether.
    EXPECT_FALSE(moves[1].HasMember("reveals"));
    EXPECT_STREQ(moves[2]["type"].GetString(), "draw");
    EXPECT_EQ(moves[2]["cards"][0].GetInt(), 51);
    EXPECT_STREQ(moves[3]["from"]["pile"].GetString(), "flipped");
}

// The four of spades lies under the five of spades, and both red sixes are on
// their foundations: no win without taking a card back from a foundation.
solver::Position needsFoundationCard() {
    solver::Position p;
    p.foundations = {suitUpTo(diamonds, 13), suitUpTo(clubs, 13), suitUpTo(hearts, 6), suitUpTo(spades, 3)};
    p.columns[0] = {spades(4), spades(5)};
    p.faceDown[0] = 1;
    // The way out: the six of hearts comes back onto this seven, the five of spades goes onto the
    // six, and the four of spades is free for its foundation.
    p.columns[1] = {spades(7)};
    for (int n = 13; n >= 7; --n) p.stock.push_back(hearts(n));
    // The seven is missing here because it already lies in column 1, as the four and five do in
    // column 0.
    for (int n : {13, 12, 11, 10, 9, 8, 6}) p.stock.push_back(spades(n));
    return p;
}

TEST(Solver, TakesACardBackFromAFoundationWhenOnlyThatWins) {
    for (int draw : {1, 3}) {
        const auto result = solver::solve(needsFoundationCard(), {draw});
        expectWonLegally(needsFoundationCard(), result, draw);
        const bool tookBack = std::any_of(result.moves.begin(), result.moves.end(), [](const auto& move) {
            return move.kind == solver::PlayerMove::Kind::Place &&
                   move.from.pile == table::PileKind::Foundation;
        });
        EXPECT_TRUE(tookBack) << solver::formatText(result.moves);
    }
}

// No ace can be reached and no stock card fits anywhere. The only moves are a
// red four onto the five of clubs; each turns over a king with no empty column
// and no black queen in sight.
solver::Position deadDeal() {
    // The face-up cards could take black aces, twos and threes or a red four. The stock has none
    // of these, its lowest cards being the two black fours, and all four aces lie face down.
    solver::Position p;
    p.columns[0] = {diamonds(2)};
    p.columns[1] = {spades(1), hearts(2)};
    p.columns[2] = {hearts(1), clubs(2), diamonds(3)};
    p.columns[3] = {clubs(1), spades(2), clubs(3), hearts(3)};
    p.columns[4] = {diamonds(1), spades(3), clubs(12), hearts(13), diamonds(4)};
    p.columns[5] = {spades(12), diamonds(5), diamonds(6), diamonds(7), diamonds(13), hearts(4)};
    p.columns[6] = {diamonds(8), diamonds(9), diamonds(10), diamonds(11), diamonds(12), hearts(5), clubs(5)};
    // Column c holds c + 1 cards with only the last face up, as a fresh deal does;
    // dealFromPosition relies on this.
    for (int c = 0; c < 7; ++c) p.faceDown[c] = c;
    for (int n : {4, 6, 7, 8, 9, 10, 11, 13}) p.stock.push_back(clubs(n));
    for (int n = 6; n <= 12; ++n) p.stock.push_back(hearts(n));
    for (int n : {4, 5, 6, 7, 8, 9, 10, 11, 13}) p.stock.push_back(spades(n));
    return p;
}

TEST(Solver, ProvesADealWithoutAWinningLineUnwinnable) {
    const deal_table::Deal deal = dealFromPosition(deadDeal());
    // Guards the table typed in above: a card entered twice or left out would make the verdict
    // below meaningless.
    ASSERT_TRUE(deal_table::isPermutation(deal));
    for (int draw : {1, 3}) {
        const auto result = solver::solveDeal(deal, {draw});
        EXPECT_EQ(result.verdict, solver::Verdict::Unwinnable) << "draw " << draw;
        EXPECT_TRUE(result.moves.empty());
        EXPECT_GT(result.nodes, 1u);  // the two moves of a four were tried
    }
    // Without room to finish the search it must not claim a proof.
    EXPECT_EQ(solver::solveDeal(deal, {1, 2}).verdict, solver::Verdict::GaveUp);
}

TEST(Solver, WinsDealsWithMovesTheRulesAllow) {
    // Generated deals (all winnable drawing one) and plain shuffles, which bring
    // foundation take-backs, recycles and deals that cannot be won.
    std::vector<deal_table::Deal> deals;
    // Fixed seeds here and for the shuffles make a failure repeatable.
    srand48(7);
    dealgen::DealGenerator generator(1, [] { return lrand48(); });
    for (const auto& deal : generator.generateSolutions(40)) deals.push_back(deal);
    std::mt19937 random(11);
    for (int k = 0; k < 40; ++k) {
        deal_table::Deal deal;
        std::iota(deal.begin(), deal.end(), 0);
        std::shuffle(deal.begin(), deal.end(), random);
        deals.push_back(deal);
    }
    for (int draw : {1, 3}) {
        int won = 0;
        for (std::size_t k = 0; k < deals.size(); ++k) {
            const auto result = solver::solveDeal(deals[k], {draw, 200'000});
            // The generated deals come first in the list and are promised winnable only when
            // drawing one, so with three cards a draw they may fail like the shuffles.
            if (k < 40 && draw == 1) {
                EXPECT_EQ(result.verdict, solver::Verdict::Solved) << "generated deal " << k;
            }
            // Giving up at the limit is passed over like a proof that no win exists; the count
            // after the loop keeps this from hiding a solver that rarely wins.
            if (result.verdict != solver::Verdict::Solved) continue;
            ++won;
            const auto outcome = move_checker::replay(solver::positionFromDeal(deals[k]), result.moves, draw);
            EXPECT_TRUE(outcome.legal) << "deal " << k << " draw " << draw << ": " << outcome.error;
            EXPECT_TRUE(outcome.won) << "deal " << k << " draw " << draw;
        }
        // Of the 80 deals at least 51 must be won, so even with all 40 generated ones solved, 11
        // of the shuffles have to be.
        EXPECT_GT(won, 50) << "draw " << draw;
    }
}

TEST(Solver, DealsTheRecordAsTheGameDoes) {
    deal_table::Deal deal;
    // Each byte equals its own place in the record, so the ids expected below show directly which
    // byte went where: 0 to 23 to the stock, 24 to 30 to column 6 from its top down, and 51 to
    // column 0.
    std::iota(deal.begin(), deal.end(), 0);
    const auto p = solver::positionFromDeal(deal);
    EXPECT_EQ(p.columns[0], std::vector<int>{51});
    EXPECT_EQ(p.columns[1], (std::vector<int>{50, 49}));
    EXPECT_EQ(p.columns[6].front(), 30);
    EXPECT_EQ(p.columns[6].back(), 24);
    EXPECT_EQ(p.faceDown[6], 6);
    ASSERT_EQ(p.stock.size(), 24u);
    EXPECT_EQ(p.stock.back(), 23);  // drawn first
    EXPECT_TRUE(p.waste.empty());
    EXPECT_EQ(dealFromPosition(p), deal);
}

TEST(Solver, RejectsInconsistentTables) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas capture nothing.
        void (*spoil)(solver::Position&);
        const char* error;
    };
    // Each entry breaks the nearly finished table and names a part of the message it must cause. A
    // face-down count of 2 hides both cards of column 2, while 0 bares a queen under a king.
    // Putting 52 in the stock also drops the king of spades, yet the bad id must still be
    // reported.
    const Case cases[] = {
        {"card twice", [](solver::Position& p) { p.stock.push_back(hearts(13)); }, "lies twice"},
        {"card missing", [](solver::Position& p) { p.stock.clear(); }, "missing"},
        {"id out of range", [](solver::Position& p) { p.stock = {52}; }, "not 0..51"},
        {"face-down top", [](solver::Position& p) { p.faceDown[2] = 2; }, "face down"},
        {"no run", [](solver::Position& p) { p.faceDown[2] = 0; }, "not a run"},
        {"foundation out of order",
         [](solver::Position& p) { std::swap(p.foundations[0][3], p.foundations[0][4]); }, "foundation 0"},
    };
    for (const Case& c : cases) {
        solver::Position p = nearlyFinished();
        c.spoil(p);
        const auto result = solver::solve(p, {1});
        EXPECT_EQ(result.verdict, solver::Verdict::InvalidInput) << c.name;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.name << ": " << result.error;
    }
    // The table is sound here, so the draw count of 2 alone is what gets refused.
    EXPECT_EQ(solver::solve(nearlyFinished(), {2}).verdict, solver::Verdict::InvalidInput);
}

}  // namespace

// Finds a deal whose full search is long, then runs it again with a callback that soon asks to
// stop. The gap between 50,000 and 20,000 tables shows that the callback ended the search, not the
// deal's own size.
TEST(Solver, ACancelledSearchGivesUpWithinAFewThousandTables) {
    std::mt19937 random(5);
    for (int attempt = 0; attempt < 40; ++attempt) {
        deal_table::Deal deal;
        std::iota(deal.begin(), deal.end(), 0);
        std::shuffle(deal.begin(), deal.end(), random);
        const auto whole = solver::solveDeal(deal, {3, 200'000});
        if (whole.nodes < 50'000) continue;  // too easy to show a cut
        int asked = 0;
        // The callback answers no the first time and yes from the second on, so the solver has to
        // keep asking during the search, not just once at the start.
        const auto cut =
            solver::solve(solver::positionFromDeal(deal), {3, 200'000}, [&] { return ++asked > 1; });
        EXPECT_EQ(cut.verdict, solver::Verdict::GaveUp);
        EXPECT_GE(asked, 2);
        EXPECT_LT(cut.nodes, 20'000u) << "the search went on after it was cancelled";
        // One deal that is long enough settles the matter; the other attempts only serve to find
        // it.
        return;
    }
    // Skipping keeps a run that never tried a cancel from counting as a pass.
    GTEST_SKIP() << "no shuffled deal needed 50000 tables";
}
