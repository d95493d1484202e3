/*
 * Checks the rules for placing, drawing and recycling, first as functions given only a pile's top
 * card, then through a Table that supplies the tops itself. The case tables use EXPECT, so one
 * wrong case is named and the rest still run.
 */
#include <gtest/gtest.h>

#include "table/move_rules.h"
#include "table/table.h"

namespace {

using table::cardId;
using table::kNoCard;

// The order sets the suit numbers cardId gets, 0 to 3. D and H are one colour, C and S the other,
// so the cases below rely on it.
enum Suit { D, C, H, S };
int card(Suit suit, int number) { return cardId(suit, number); }

struct PlaceCase {
    const char* name;
    int top;  // kNoCard: the pile is empty
    int card;
    bool takes;
};

// A wrong case mostly breaks one condition: H7 on D8 has the right number, H7 on C9 the right
// colour. A king on an ace would pass if the numbers ran round from 1 to 13.
TEST(MoveRules, WhatAColumnTakes) {
    const PlaceCase cases[] = {
        {"an empty column takes a king", kNoCard, card(S, 13), true},
        {"an empty column takes only a king: not a queen", kNoCard, card(H, 12), false},
        {"an empty column takes only a king: not an ace", kNoCard, card(D, 1), false},
        {"red seven on black eight", card(C, 8), card(H, 7), true},
        {"red seven on the other black eight", card(S, 8), card(D, 7), true},
        {"black seven on red eight", card(D, 8), card(S, 7), true},
        {"red on red", card(D, 8), card(H, 7), false},
        {"black on black", card(C, 8), card(S, 7), false},
        {"two lower", card(C, 9), card(H, 7), false},
        {"the same number", card(C, 7), card(H, 7), false},
        {"one higher", card(C, 6), card(H, 7), false},
        {"an ace on a two of the other colour", card(S, 2), card(D, 1), true},
        {"nothing lies on an ace", card(S, 1), card(D, 13), false},
        {"a king lies on nothing but an empty column", card(C, 1), card(H, 13), false},
    };
    for (const auto& c : cases) EXPECT_EQ(table::columnTakes(c.top, c.card), c.takes) << c.name;
}

// Colour is not enough here: D2 on H1 is refused although both are red, since a foundation stays
// in the suit of its ace.
TEST(MoveRules, WhatAFoundationTakes) {
    const PlaceCase cases[] = {
        {"an empty foundation takes any ace", kNoCard, card(S, 1), true},
        {"an empty foundation takes another ace", kNoCard, card(H, 1), true},
        {"an empty foundation takes no two", kNoCard, card(H, 2), false},
        {"the next of the suit", card(H, 1), card(H, 2), true},
        {"the king last", card(C, 12), card(C, 13), true},
        {"another suit of the same colour", card(H, 1), card(D, 2), false},
        {"another suit of the other colour", card(H, 1), card(S, 2), false},
        {"a card skipped", card(H, 2), card(H, 4), false},
        {"a card lower", card(H, 5), card(H, 4), false},
        {"an ace on an ace", card(H, 1), card(D, 1), false},
    };
    for (const auto& c : cases) EXPECT_EQ(table::foundationTakes(c.top, c.card), c.takes) << c.name;
}

// The second argument is what the stock still holds, and it caps the draw: asking for 3 with 2
// left gives 2.
TEST(MoveRules, CardsOfADraw) {
    EXPECT_EQ(table::cardsDrawn(1, 24), 1);
    EXPECT_EQ(table::cardsDrawn(3, 24), 3);
    EXPECT_EQ(table::cardsDrawn(3, 2), 2);
    EXPECT_EQ(table::cardsDrawn(3, 0), 0);
}

// done counts the recycles already made. Vegas drawing three allows a recycle after 0 and after 1,
// but not after 2; drawing one it allows none.
TEST(MoveRules, RecycleLimits) {
    struct Case {
        int scoring, draw, done;
        bool allowed;
    } const cases[] = {
        {kStandardScore, 1, 0, true}, {kStandardScore, 1, 50, true}, {kStandardScore, 3, 2, true},
        {kNoScore, 1, 7, true},       {kNoScore, 3, 9, true},        {kVegasScore, 1, 0, false},
        {kVegasScore, 3, 0, true},    {kVegasScore, 3, 1, true},     {kVegasScore, 3, 2, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table::recycleAllowed(c.scoring, c.draw, c.done), c.allowed)
            << "scoring " << c.scoring << " draw " << c.draw << " after " << c.done;
}

TEST(MoveRules, TableAsksTheRulesOfItsTops) {
    table::Table t;
    // S9 lies face down under C8, so only C8 may decide what column 2 takes; column 0 stays empty.
    t.columns[2] = {card(S, 9), card(C, 8)};
    t.faceDown[2] = 1;
    t.foundations[1] = {card(H, 1)};
    EXPECT_TRUE(t.columnAccepts(0, card(D, 13)));
    EXPECT_FALSE(t.columnAccepts(0, card(D, 12)));
    EXPECT_TRUE(t.columnAccepts(2, card(D, 7)));
    EXPECT_FALSE(t.columnAccepts(2, card(S, 7)));
    // The first foundation that takes a card, as a tap picks it.
    EXPECT_EQ(t.foundationFor(card(H, 2)), 1);
    // Foundation 0 is empty and comes first, so it gets the ace. S2 then finds no S1 to lie on,
    // and an empty foundation refuses it.
    EXPECT_EQ(t.foundationFor(card(S, 1)), 0);
    EXPECT_EQ(t.foundationFor(card(S, 2)), -1);
    t.foundations[0] = {card(D, 1)};
    // Foundations 0 and 1 now hold aces, so the search goes on to 2.
    EXPECT_EQ(t.foundationFor(card(S, 1)), 2);
}

}  // namespace
