#pragma once
#include <string>

// Where a card was or went. Pile names as the saved game stores them:
// "tableau", "foundation", "flipped" (the waste) or "waste" (the stock).
struct Position {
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
