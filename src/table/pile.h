#pragma once
// The piles of the table. A kind's value is the card's location code, which
// the scene's cards keep as an int.

namespace table {

enum class PileKind : int {
    Foundation = 0,
    Column = 1,
    Stock = 2,
    Waste = 3,
};

struct Pile {
    PileKind kind = PileKind::Stock;
    int index = 0;  // column 0..6 or foundation 0..3; 0 for stock and waste

    friend bool operator==(const Pile& a, const Pile& b) { return a.kind == b.kind && a.index == b.index; }
    friend bool operator!=(const Pile& a, const Pile& b) { return !(a == b); }
};

constexpr int locationOf(PileKind kind) { return static_cast<int>(kind); }

}  // namespace table
