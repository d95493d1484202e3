// The packaged "solvable" table: readable, and every deal in it won drawing
// one card with moves an independent checker accepts.
#include <gtest/gtest.h>

#include "game/deal_table.h"
#include "move_checker.h"
#include "table/solver/solver.h"

namespace {

TEST(ShippedDeals, EveryDealIsAPermutationAndIsWonDrawingOne) {
    const auto deals = deal_table::readDealTable(SOLVABLE_PATH);
    ASSERT_TRUE(deals) << SOLVABLE_PATH << " is missing or damaged";
    ASSERT_GE(deals->size(), 1u);
    ASSERT_LE(deals->size(), 1000u);
    for (std::size_t k = 0; k < deals->size(); ++k) {
        const auto& deal = (*deals)[k];
        ASSERT_TRUE(deal_table::isPermutation(deal)) << "deal " << k;
        const auto result = solver::solveDeal(deal, {1});
        ASSERT_EQ(result.verdict, solver::Verdict::Solved) << "deal " << k << ": " << result.error;
        const auto outcome = move_checker::replay(solver::positionFromDeal(deal), result.moves, 1);
        EXPECT_TRUE(outcome.legal && outcome.won) << "deal " << k << ": " << outcome.error;
    }
}

}  // namespace
