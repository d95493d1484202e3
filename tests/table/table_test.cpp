/*
 * Checks how a Table moves cards between its piles, how it puts a move back and how
 * table::inconsistency words a broken layout. Piles are vectors with the top card at the back, and
 * faceDown counts the hidden cards at the bottom of each column. Tables come from one fixed deal
 * or are filled by hand, so the expected ids can be worked out on paper.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "table/dealing.h"
#include "table/table.h"
#include "table/table_check.h"

namespace {

using table::Pile;
using table::PileKind;

// Each id equals its index, so an id found in a pile also tells its place in the record.
table::DealRecord identityRecord() {
    table::DealRecord record;
    std::iota(record.begin(), record.end(), 0);
    return record;
}

TEST(Table, DealsColumnByColumnFromTheRecordsEnd) {
    const table::Table t = table::dealt(identityRecord());
    // Index 51 is dealt first: column 0 gets it, column 1 the next two.
    EXPECT_EQ(t.columns[0], std::vector<int>{51});
    EXPECT_EQ(t.columns[1], (std::vector<int>{50, 49}));
    // Columns 0 to 5 use 1 + 2 + ... + 6 = 21 cards, so column 6 starts at 51 - 21 = 30 and ends
    // at 24. Ids 0 to 23 are left for the stock.
    EXPECT_EQ(t.columns[6], (std::vector<int>{30, 29, 28, 27, 26, 25, 24}));
    for (int c = 0; c < kColumns; ++c) {
        // Column c holds c + 1 cards, so index c is its top and the c cards below are hidden.
        EXPECT_EQ(t.faceDown[c], c) << "only the top card of column " << c << " is face up";
        EXPECT_TRUE(t.isFaceUp(c, c));
    }
    ASSERT_EQ(t.stock.size(), std::size_t(table::kCardsLeftAfterDeal));
    EXPECT_EQ(t.stock.back(), 23);  // drawn first
    EXPECT_TRUE(t.waste.empty());
    EXPECT_EQ(table::inconsistency(t), "");
    // Gathering the dealt table up again must give the very record it came from.
    EXPECT_EQ(table::dealRecordOf(t), identityRecord());
}

TEST(Table, DrawThreeTakesWhatIsLeftAndRecycleRestoresTheOrder) {
    table::Table t;
    t.stock = {4, 5, 6, 7, 8};  // 8 on top
    EXPECT_EQ(t.draw(3), (std::vector<int>{8, 7, 6}));
    EXPECT_EQ(t.draw(3), (std::vector<int>{5, 4}));
    EXPECT_EQ(t.draw(3), std::vector<int>{});
    // Cards go over one at a time, so the last one drawn, 4, ends on top of the waste. Recycling
    // reverses the whole pile.
    EXPECT_EQ(t.waste, (std::vector<int>{8, 7, 6, 5, 4}));
    t.recycle();
    EXPECT_TRUE(t.waste.empty());
    EXPECT_EQ(t.stock, (std::vector<int>{4, 5, 6, 7, 8})) << "the card drawn first is on top again";
    EXPECT_EQ(t.draw(1), std::vector<int>{8});
}

TEST(Table, MovingARunTurnsOverTheCardItUncovers) {
    table::Table t;
    t.columns[3] = {table::cardId(0, 5), table::cardId(1, 9), table::cardId(2, 8), table::cardId(3, 7)};
    t.faceDown[3] = 2;
    const Pile from{PileKind::Column, 3};
    EXPECT_EQ(t.turnOverTop(3), table::kNoCard) << "the top is face up already";
    // The second argument is a position: everything from index 2 up leaves together, in order.
    // That leaves two cards with faceDown still 2, a hidden top for turnOverTop to turn.
    const auto run = t.take(from, 2);
    EXPECT_EQ(run, (std::vector<int>{table::cardId(2, 8), table::cardId(3, 7)}));
    EXPECT_EQ(t.turnOverTop(3), table::cardId(1, 9));
    EXPECT_EQ(t.faceDown[3], 1);
    EXPECT_TRUE(t.isFaceUp(3, 1));
    t.put({PileKind::Column, 0}, run);
    EXPECT_EQ(t.top({PileKind::Column, 0}), table::cardId(3, 7));
    t.take(from, 1);
    t.take(from, 0);
    EXPECT_EQ(t.turnOverTop(3), table::kNoCard) << "an emptied column turns nothing over";
}

TEST(Table, UndoPutsEveryKindOfActionBack) {
    const table::Table dealtTable = table::dealt(identityRecord());
    table::Table t = dealtTable;
    // Draw three, recycle, draw again; undone in turn.
    t.draw(3);
    // Kept because the loop below empties the stock; the undo of a single draw needs this state
    // back.
    const table::Table afterDraw = t;
    while (!t.stock.empty()) t.draw(3);
    const table::Table beforeRecycle = t;
    t.recycle();
    t.undoRecycle();
    EXPECT_EQ(t.stock, beforeRecycle.stock);
    EXPECT_EQ(t.waste, beforeRecycle.waste);
    t = afterDraw;
    // The draw took 23, 22, 21 in that order, so 21 is on top of the waste and goes back first.
    EXPECT_EQ(t.undoDraw(3), (std::vector<int>{21, 22, 23})) << "the waste's top first";
    EXPECT_EQ(t.stock, dealtTable.stock);
    EXPECT_TRUE(t.waste.empty());

    // A run from column 6 onto column 2 comes back whole; a waste card and a
    // foundation card come back alone.
    t.columns[2] = {40};
    // The run is 12, 11 at positions 7 and 8, above the seven cards dealt.
    t.columns[6] = {30, 29, 28, 27, 26, 25, 24, 12, 11};
    const table::Table beforeRun = t;
    t.put({PileKind::Column, 2}, t.take({PileKind::Column, 6}, 7));
    // The move names where the run landed, column 2 from position 1, and then where it came from,
    // column 6 from position 7. Undo takes all from the first position up and puts it on the
    // second pile.
    const table::Move run{{PileKind::Column, 2, 1}, {PileKind::Column, 6, 7}, 0, false, 0};
    EXPECT_EQ(t.undoPlacement(run), (std::vector<int>{12, 11}));
    EXPECT_EQ(t.columns[2], beforeRun.columns[2]);
    EXPECT_EQ(t.columns[6], beforeRun.columns[6]);

    t.waste = {5, 6};
    t.put({PileKind::Column, 2}, t.take({PileKind::Waste, 0}, 1));
    const table::Move fromWaste{{PileKind::Column, 2, 1}, {PileKind::Waste, 0, 1}, 0, false, 0};
    EXPECT_EQ(t.undoPlacement(fromWaste), std::vector<int>{6});
    EXPECT_EQ(t.waste, (std::vector<int>{5, 6}));
    EXPECT_EQ(t.columns[2], std::vector<int>{40});

    // The record says a card landed at position 0 of foundation 1, which holds none, so undo must
    // return nothing.
    const table::Move nothingThere{{PileKind::Foundation, 1, 0}, {PileKind::Waste, 0, 2}, 0, false, 0};
    EXPECT_TRUE(t.undoPlacement(nothingThere).empty()) << "an empty foundation names no card";
}

TEST(Table, InconsistentTablesAreNamed) {
    struct Case {
        const char* name;
        void (*spoil)(table::Table&);
        const char* says;
    } const cases[] = {
        {"a card twice", [](table::Table& t) { t.stock.back() = t.stock.front(); }, "lies twice"},
        {"a card missing", [](table::Table& t) { t.stock.pop_back(); }, "is missing"},
        {"an id out of range", [](table::Table& t) { t.stock.back() = 52; }, "is not 0..51"},
        {"a face-down top", [](table::Table& t) { t.faceDown[0] = 1; }, "top card is face down"},
        {"a face-up pair that is no run", [](table::Table& t) { t.faceDown[6] = 5; }, "not a run"},
        {"a foundation not from its ace",
         [](table::Table& t) { t.foundations[0].push_back(t.stock.back()), t.stock.pop_back(); },
         "from its ace"},
    };
    // A spoiled table can be wrong in two ways: copying the stock's front over its back puts 0
    // there twice and also loses 23, yet the double must be named. With faceDown[6] at 5, cards 25
    // and 24 show, and they form no run.
    for (const auto& c : cases) {
        table::Table t = table::dealt(identityRecord());
        c.spoil(t);
        EXPECT_NE(table::inconsistency(t).find(c.says), std::string::npos)
            << c.name << ": " << table::inconsistency(t);
    }
}

}  // namespace
