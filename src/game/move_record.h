#pragma once
#include <string>
#include <string_view>

#include "table/table_size.h"

// Pile names as the undo history and the saved game store them: the stock
// is "waste" and the waste "flipped".
inline constexpr std::string_view kTableauPile = "tableau";
inline constexpr std::string_view kFoundationPile = "foundation";
inline constexpr std::string_view kWastePile = "flipped";
inline constexpr std::string_view kStockPile = "waste";

// Where a card was or went: name is one of the pile names above.
struct Position {
    Position() = default;
    Position(std::string_view pile, int pileIndex, int pilePlace)
        : name(pile), index(pileIndex), place(pilePlace) {}

    std::string name;
    int index = 0;  // column 0..6 or foundation 0..3; 0 for stock and waste
    int place = 0;  // index within the pile, 0 = bottom
};

// One entry of the undo history.
struct Move {
    Position to;
    Position from;
    int scoreBefore = 0;
    bool special = false;  // a draw, a recycle or the turning over of an uncovered card
    int count = 0;         // cards drawn, for a draw
};
