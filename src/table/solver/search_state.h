#pragma once
#include <array>
#include <cstdint>

#include "table/card_id.h"
#include "table/move_rules.h"
#include "table/solver/solver.h"

// The solver's compact table. Face-down cards never change order, so a column
// is its fixed face-down stack, how many of those are still face down, and the
// face-up run above them. Stock and waste form one talon in drawing order:
// the waste is talon[0, pos) (top = talon[pos - 1]) and the stock the rest.
namespace solver {

using table::isRed;
using table::suitOf;
inline int rankOf(int id) { return table::numberOf(id); }

enum class MoveKind : std::uint8_t {
    ColumnToFoundation,
    ColumnToColumn,
    TalonToFoundation,
    TalonToColumn,
    FoundationToColumn,
};

struct SearchMove {
    MoveKind kind;
    std::uint8_t from = 0;   // column, talon index or suit
    std::uint8_t to = 0;     // target column
    std::uint8_t start = 0;  // ColumnToColumn: index in the face-up run where the moved cards begin
    std::uint8_t card = 0;   // the card moved (the first of a run)
    // Set by apply, read by undo.
    bool revealed = false;
    std::uint8_t oldPos = 0;  // talon moves: the waste position before
    std::uint8_t count = 0;   // ColumnToColumn: cards moved
};

struct SearchState {
    int drawCount = 1;
    std::array<std::array<std::uint8_t, kCardCount>, kColumns> hiddenCards{};  // bottom first
    std::array<std::uint8_t, kColumns> hidden{};                               // still face down
    std::array<std::uint8_t, kColumns> upLength{};
    std::array<std::array<std::uint8_t, table::kCardsPerSuit>, kColumns>
        up{};                                  // a face-up run is at most king..ace
    std::array<std::uint8_t, 4> foundation{};  // cards on the foundation of each suit
    std::array<std::uint8_t, kCardCount> talon{};
    std::uint8_t talonLength = 0;
    std::uint8_t pos = 0;

    static SearchState fromPosition(const Position& position, int drawCount);

    bool empty(int column) const { return hidden[column] == 0 && upLength[column] == 0; }
    int top(int column) const { return up[column][upLength[column] - 1]; }  // upLength > 0
    // The search keeps one foundation per suit; the game's "any foundation
    // takes any ace" only renames them.
    bool fitsFoundation(int id) const { return table::followsOnFoundation(id, foundation[suitOf(id)]); }
    static bool fitsOn(int id, int below) { return table::liesOn(id, below); }
    static bool startsColumn(int id) { return table::columnTakes(table::kNoCard, id); }
    bool won() const { return foundation[0] + foundation[1] + foundation[2] + foundation[3] == kCardCount; }

    void apply(SearchMove& move);
    void undo(const SearchMove& move);

    // Identifies the table up to the order of the columns, which the rules
    // ignore; the waste position counts only when drawing three.
    std::uint64_t key() const;

private:
    void pushUp(int column, int id) { up[column][upLength[column]++] = std::uint8_t(id); }
    bool revealIfBare(int column);
    void unreveal(int column);
    void removeTalon(int index);
    void insertTalon(int index, int id);
};

}  // namespace solver
