/*
 * Tests the steps of DealGenerator, which starts from a won game and plays backwards to a deal.
 * Most tests build a small table by hand with putColumn, run one public step and look at the
 * columns, the stock, the waste and the links between cards. Random choices come from a script of
 * fixed numbers, so each case knows which run moves and where it goes. The last test uses a real
 * random source and checks whole deals. In all piles the back of the vector is the top card.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>

#include "dealgen/deal_generator.h"

namespace {

using dealgen::DealGenerator;
using dealgen::kNoCard;
using dealgen::ReverseTable;

// Suits are 0 diamonds, 1 clubs, 2 hearts and 3 spades; numbers run from 1 for the ace to 13 for
// the king.
int card(int suit, int number) { return dealgen::cardId(suit, number); }

// Hands out scripted numbers; fails the test when the script runs out.
DealGenerator::Random script(std::deque<long> numbers) {
    // The closure owns its copy of the numbers and is mutable so that it can use them up.
    return [numbers]() mutable {
        if (numbers.empty()) {
            // The failure does not stop the test, so a number must still be returned. An empty
            // script therefore states that the step draws no number at all.
            ADD_FAILURE() << "the random script ran out";
            return 0L;
        }
        const long value = numbers.front();
        numbers.pop_front();
        return value;
    };
}

// Puts cards on a column: the first `faceDown` face down and unlinked, the
// rest face up and linked as one chain.
void putColumn(ReverseTable& table, int column, const std::vector<int>& ids, int faceDown) {
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const bool up = int(i) >= faceDown;
        table.cards[ids[i]].faceUp = up;
        // The lowest face-up card gets no link to the card under it. With {0, 9, 8, 7} and one
        // face down, 9-8 and 8-7 are linked and 9 has no previous card. The test also keeps ids[i
        // - 1] from being read at i = 0.
        if (up && int(i) > faceDown) table.link(ids[i - 1], ids[i]);
        table.columns[column].push_back(ids[i]);
    }
}

TEST(DealGenerator, EndGameIsFourFinishedColumns) {
    DealGenerator generator(1, script({}));
    generator.initEndGame();
    const auto& table = generator.table();
    // Each pair alternates along the column: column 0 starts with the king of diamonds and the
    // queen of clubs, column 2 with the king of clubs.
    const int suits[4][2] = {{0, 1}, {2, 3}, {1, 0}, {3, 2}};
    for (int column = 0; column < 4; ++column) {
        ASSERT_EQ(table.columns[column].size(), 13u);
        for (int place = 0; place < 13; ++place) {
            const int id = table.columns[column][place];
            // Place 0 is the king, 13 - 0, and place 12 the ace, 13 - 12.
            EXPECT_EQ(id, card(suits[column][place % 2], 13 - place)) << column << "/" << place;
            EXPECT_TRUE(table.cards[id].faceUp);
        }
        EXPECT_EQ(table.chainLength(column), 13);
        EXPECT_TRUE(generator.columnCanMove(column));
    }
    for (int column = 4; column < 7; ++column) {
        EXPECT_TRUE(table.columns[column].empty());
        EXPECT_FALSE(generator.columnCanMove(column));
        // Status 0 is an empty column, 1 has room for another face-down card, and 2 has none.
        EXPECT_EQ(generator.getColumnStatus(column), 0);
    }
    EXPECT_EQ(generator.getColumnStatus(0), 2);  // column 0 takes no face-down card
    // Column 3 may hold three face-down cards and has none so far.
    EXPECT_EQ(generator.getColumnStatus(3), 1);
    EXPECT_TRUE(table.stock.empty() && table.waste.empty());
    EXPECT_FALSE(generator.checkForStartState());
}

TEST(DealGenerator, ColumnStatusAndMobility) {
    struct Case {
        const char* name;
        int column;
        std::vector<int> ids;
        int faceDown;
        int status;
        bool canMove;
    };
    // A column takes as many face-down cards as its index: in column 3 three make it full and two
    // leave room. To be movable it needs a chain of at least two face-up cards or a king lying at
    // the bottom.
    const Case cases[] = {
        {"full: as many cards below as the column index", 3, {0, 1, 2, 40}, 3, 2, false},
        {"room for one more face-down card", 3, {0, 1, 40}, 2, 1, false},
        {"lone king at the bottom", 5, {card(1, 13)}, 0, 1, true},
        {"lone other card at the bottom", 5, {card(1, 12)}, 0, 1, false},
        {"chain of two on a face-down card", 2, {0, card(3, 9), card(2, 8)}, 1, 1, true},
    };
    for (const Case& c : cases) {
        DealGenerator generator(1, script({}));
        putColumn(generator.table(), c.column, c.ids, c.faceDown);
        EXPECT_EQ(generator.getColumnStatus(c.column), c.status) << c.name;
        EXPECT_EQ(generator.columnCanMove(c.column), c.canMove) << c.name;
    }
}

TEST(DealGenerator, ReverseToColumnFollowsItsRandomNumbers) {
    // Column 5: a face-down card under the chain 9 spades, 8 hearts, 7 clubs.
    const int nineSpades = card(3, 9), eightHearts = card(2, 8), sevenClubs = card(1, 7);
    const int eightDiamonds = card(0, 8), nineClubs = card(1, 9);
    // In these scripts the first number picks where in the chain the moving run starts, and the
    // second the column where the search for a target starts.
    auto sourceOnly = [&](ReverseTable& t) { putColumn(t, 5, {0, nineSpades, eightHearts, sevenClubs}, 1); };

    {  // Offset 0 becomes 1: the chain does not start with a king at the bottom.
        DealGenerator generator(1, script({0, 4}));
        sourceOnly(generator.table());
        generator.reverseToColumn(5);
        const auto& t = generator.table();
        EXPECT_EQ(t.columns[5], (std::vector<int>{0, nineSpades}));
        EXPECT_EQ(t.columns[4], (std::vector<int>{eightHearts, sevenClubs}));
        // The link is cut on both sides of the split, so neither card still points into the other
        // column.
        EXPECT_EQ(t.cards[nineSpades].next, kNoCard);
        EXPECT_EQ(t.cards[eightHearts].previous, kNoCard);
    }
    {  // The search for a movable column wraps around from the start column.
        DealGenerator generator(1, script({0, 4}));
        sourceOnly(generator.table());
        // Column 5 is the only one with cards, so a start at 6 must still find it.
        generator.reverseToColumn(6);
        EXPECT_EQ(generator.table().columns[4].size(), 2u);
    }
    {  // A fitting top with a chain of two takes the run linked.
        DealGenerator generator(1, script({2, 6}));
        sourceOnly(generator.table());
        // The black seven fits the red eight, which already hangs on the nine of clubs.
        putColumn(generator.table(), 6, {1, nineClubs, eightDiamonds}, 1);
        generator.reverseToColumn(5);
        const auto& t = generator.table();
        EXPECT_EQ(t.columns[6].back(), sevenClubs);
        EXPECT_EQ(t.cards[eightDiamonds].next, sevenClubs);
        EXPECT_EQ(t.cards[sevenClubs].previous, eightDiamonds);
    }
    {  // A fitting top alone on its chain is no link target; with room for a
       // face-down card it is turned over and the run put on it unlinked.
        DealGenerator generator(1, script({2, 6}));
        sourceOnly(generator.table());
        putColumn(generator.table(), 6, {1, eightDiamonds}, 1);
        generator.reverseToColumn(5);
        const auto& t = generator.table();
        EXPECT_EQ(t.columns[6], (std::vector<int>{1, eightDiamonds, sevenClubs}));
        // Column 6 has one face-down card and may hold six, so the eight can become the second.
        EXPECT_FALSE(t.cards[eightDiamonds].faceUp);
        EXPECT_EQ(t.cards[sevenClubs].previous, kNoCard);
    }
    {  // A full column (status 2) is passed over for the next target.
        DealGenerator generator(1, script({2, 1}));
        sourceOnly(generator.table());
        // Column 1 may hold one face-down card and has it, so the eight cannot be turned over.
        // Column 2 is empty and takes the seven.
        putColumn(generator.table(), 1, {1, eightDiamonds}, 1);
        generator.reverseToColumn(5);
        const auto& t = generator.table();
        EXPECT_EQ(t.columns[1].size(), 2u);
        EXPECT_EQ(t.columns[2], std::vector<int>{sevenClubs});
    }
    {  // A king at the bottom may move with its whole chain (offset 0 stays).
        DealGenerator generator(1, script({0, 4}));
        generator.initEndGame();
        generator.reverseToColumn(0);
        EXPECT_TRUE(generator.table().columns[0].empty());
        EXPECT_EQ(generator.table().columns[4].size(), 13u);
    }
    {  // No column can move: nothing happens and no number is drawn.
        DealGenerator generator(1, script({}));
        // The single face-up card lies on three others and is no king at the bottom, so it cannot
        // move.
        putColumn(generator.table(), 3, {0, 1, 2, 40}, 3);
        generator.reverseToColumn(0);
        EXPECT_EQ(generator.table().columns[3].size(), 4u);
    }
}

TEST(DealGenerator, ReverseToDiscard) {
    struct Case {
        const char* name;
        int talonCards;  // cards already in the stock
        std::vector<int> column;
        int faceDown;
        bool moves;
    };
    // A card goes to the waste only when it is linked to the one below, so that a face-up card
    // stays behind. The limit of 24 is what the stock holds at the start: 52 cards less the 28 in
    // the columns.
    const Case cases[] = {
        {"linked top card", 0, {30, card(3, 9), card(2, 8)}, 1, true},
        {"top card without a link below", 0, {30, card(2, 8)}, 1, false},
        {"empty column", 0, {}, 0, false},
        {"stock and waste already full", 24, {30, card(3, 9), card(2, 8)}, 1, false},
    };
    for (const Case& c : cases) {
        DealGenerator generator(1, script({}));
        auto& t = generator.table();
        for (int id = 0; id < c.talonCards; ++id) t.stock.push_back(id);
        putColumn(t, 2, c.column, c.faceDown);
        generator.reverseToDiscard(2);
        EXPECT_EQ(t.waste.size(), c.moves ? 1u : 0u) << c.name;
        if (c.moves) {
            EXPECT_EQ(t.waste.back(), card(2, 8)) << c.name;
            // The card left behind must forget the one that moved.
            EXPECT_EQ(t.cards[card(3, 9)].next, kNoCard) << c.name;
        }
    }
}

TEST(DealGenerator, UndoDraw) {
    struct Case {
        const char* name;
        int draw;
        bool one;
        std::vector<int> stock, waste, stockAfter, wasteAfter;
    };
    // Cards go back from the top of the waste one at a time: with draws of three, 4, 5, 6 return
    // as 6, 5, 4, so drawing again gives the old order. Four cards are not a whole number of such
    // draws and stay where they are. With an empty waste the stock is turned over instead.
    const Case cases[] = {
        {"one draw of one", 1, true, {1}, {2, 3}, {1, 3}, {2}},
        {"all draws", 1, false, {1}, {2, 3}, {1, 3, 2}, {}},
        {"one draw of three", 3, true, {}, {1, 2, 3, 4, 5, 6}, {6, 5, 4}, {1, 2, 3}},
        {"waste not a multiple of three", 3, true, {9}, {1, 2, 3, 4}, {9}, {1, 2, 3, 4}},
        {"empty waste: the recycle is undone", 1, true, {1, 2, 3}, {}, {}, {3, 2, 1}},
    };
    for (const Case& c : cases) {
        DealGenerator generator(c.draw, script({}));
        generator.table().stock = c.stock;
        generator.table().waste = c.waste;
        generator.undoDraw(c.one);
        EXPECT_EQ(generator.table().stock, c.stockAfter) << c.name;
        EXPECT_EQ(generator.table().waste, c.wasteAfter) << c.name;
    }
}

TEST(DealGenerator, SeedGivesTheSameDeals) {
    auto generate = [](long seed) {
        // lrand48 runs on one process-wide state, so the seed is set anew before each batch;
        // without that the second batch would go on where the first ended.
        srand48(seed);
        DealGenerator generator(1, [] { return lrand48(); });
        return generator.generateSolutions(60);
    };
    const auto deals = generate(5);
    ASSERT_EQ(deals.size(), 60u);
    // Each deal must hold all 52 cards once.
    for (const auto& deal : deals) EXPECT_TRUE(deal_table::isPermutation(deal));
    EXPECT_EQ(generate(5), deals);
    EXPECT_NE(generate(6), deals);
}

}  // namespace
