#pragma once
#include "engine/geometry.h"
#include "game/card.h"

class Solitaire;

// Where the keyboard points on the table: a pile (stock, waste, a
// foundation, a column) and, in a column, one of its face-up cards.
struct CursorSpot {
    int kind = Card::kTableau;  // a location code
    int index = 0;              // the foundation or column
    int place = -1;             // column: the card's place from the bottom; -1 = its top card
    bool operator==(const CursorSpot&) const = default;
};

// Moves the spot with the arrow keys. Piles are found by where they stand,
// so the same keys work in portrait, landscape and for left-handed tables.
class CardCursor {
public:
    enum class Direction { Up, Down, Left, Right };

    const CursorSpot& spot() const { return spot_; }
    void setSpot(const CursorSpot& spot) { spot_ = spot; }

    // After the table changed: keeps the spot on a face-up card of its column.
    void fit(const Solitaire& game);
    // piles: only columns and foundations, whole (carrying a run).
    void step(const Solitaire& game, Direction d, bool piles);

    // The card under the cursor; null on the stock and on an empty pile.
    Card* card(const Solitaire& game) const;
    // What the frame surrounds, in scene points: the card and those on it, or the pile's place.
    engine::Rect frame(const Solitaire& game) const;
    // Where a carried card's centre goes to land on this pile.
    engine::Vec2 dropPoint(const Solitaire& game) const;

    // "stock", "waste", "foundation", "column".
    static const char* kindName(int kind);

private:
    engine::Vec2 pileAnchor(const Solitaire& game, const CursorSpot& s) const;
    int firstFaceUp(const Solitaire& game, int column) const;

    CursorSpot spot_;
};
