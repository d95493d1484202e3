/*
 * Builds the compact table from the game's piles, plays and takes back moves on it in place, and
 * hashes it for the search's set of seen tables. apply stores in the move what undo needs, so undo
 * must get that same filled-in move, and moves must be undone in reverse order. Neither checks
 * that a move is legal.
 */
#include "table/solver/search_state.h"

#include <algorithm>
#include <cstring>

namespace solver {
namespace {

std::uint64_t mix(std::uint64_t h, std::uint64_t value) {
    // splitmix64 finaliser over the running hash; good enough that 64-bit keys
    // of a few million tables do not collide in practice.
    h ^= value + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 31;
    return h;
}

std::uint64_t hashBytes(std::uint64_t h, const std::uint8_t* bytes, int count) {
    // The last word is padded with zeros: 13 bytes give one full word and one with 5 bytes.
    // Padding alone can't tell lengths apart, so key() mixes in the length first.
    for (int i = 0; i < count; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + i, std::min(8, count - i));
        h = mix(h, word);
    }
    return h;
}

}  // namespace

SearchState SearchState::fromPosition(const Position& position, int drawCount) {
    SearchState state;
    state.drawCount = drawCount;
    for (int c = 0; c < kColumns; ++c) {
        const auto& column = position.columns[c];
        const int faceDown = position.faceDown[c];
        for (int i = 0; i < faceDown; ++i) state.hiddenCards[c][i] = std::uint8_t(column[i]);
        state.hidden[c] = std::uint8_t(faceDown);
        for (std::size_t i = faceDown; i < column.size(); ++i) state.pushUp(c, column[i]);
    }
    // Piles are filed by suit, not by their index in the position: a third pile holding four cards
    // of suit 0 sets foundation[0] to 4.
    for (const auto& pile : position.foundations)
        if (!pile.empty()) state.foundation[suitOf(pile.front())] = std::uint8_t(pile.size());
    for (int id : position.waste) state.talon[state.talonLength++] = std::uint8_t(id);
    state.pos = state.talonLength;
    // The stock is drawn from its back, so it is read in reverse: waste {a, b} and stock {c, d}
    // give talon a, b, d, c with pos 2, and d is drawn next.
    for (auto it = position.stock.rbegin(); it != position.stock.rend(); ++it)
        state.talon[state.talonLength++] = std::uint8_t(*it);
    return state;
}

// Tells whether a card was turned over, for undo. A column with face-up cards left, or with no
// cards at all, stays as it is.
bool SearchState::revealIfBare(int column) {
    if (upLength[column] != 0 || hidden[column] == 0) return false;
    pushUp(column, hiddenCards[column][--hidden[column]]);
    return true;
}

// The card is still in hiddenCards, so raising the count is enough to put it back. The turned card
// must be the only face-up one in the column.
void SearchState::unreveal(int column) {
    upLength[column] = 0;
    ++hidden[column];
}

void SearchState::removeTalon(int index) {
    std::memmove(&talon[index], &talon[index + 1], talonLength - index - 1);
    --talonLength;
}

void SearchState::insertTalon(int index, int id) {
    std::memmove(&talon[index + 1], &talon[index], talonLength - index);
    talon[index] = std::uint8_t(id);
    ++talonLength;
}

void SearchState::apply(SearchMove& move) {
    switch (move.kind) {
    case MoveKind::ColumnToFoundation:
        ++foundation[suitOf(move.card)];
        --upLength[move.from];
        move.revealed = revealIfBare(move.from);
        break;
    case MoveKind::ColumnToColumn: {
        // With 5 cards face up and start 2, three cards move and two stay.
        const int count = upLength[move.from] - move.start;
        move.count = std::uint8_t(count);
        // The two columns must differ, as memcpy allows no overlap.
        std::memcpy(&up[move.to][upLength[move.to]], &up[move.from][move.start], count);
        upLength[move.to] = std::uint8_t(upLength[move.to] + count);
        upLength[move.from] = move.start;
        move.revealed = revealIfBare(move.from);
        break;
    }
    case MoveKind::TalonToFoundation:
    case MoveKind::TalonToColumn:
        removeTalon(move.from);
        // oldPos is needed because a talon card may be played from beyond the waste: with pos 3
        // and card index 7, pos becomes 7, and only oldPos leads back to 3.
        move.oldPos = pos;
        pos = move.from;  // the card below it is the waste's top now
        if (move.kind == MoveKind::TalonToFoundation)
            ++foundation[suitOf(move.card)];
        else
            pushUp(move.to, move.card);
        break;
    case MoveKind::FoundationToColumn:
        // from is a suit here, matching the index of foundation.
        --foundation[move.from];
        pushUp(move.to, move.card);
        break;
    }
}

void SearchState::undo(const SearchMove& move) {
    switch (move.kind) {
    case MoveKind::ColumnToFoundation:
        // Comes before the card returns, because unreveal empties the face-up run.
        if (move.revealed) unreveal(move.from);
        --foundation[suitOf(move.card)];
        pushUp(move.from, move.card);
        break;
    case MoveKind::ColumnToColumn: {
        if (move.revealed) unreveal(move.from);
        upLength[move.to] = std::uint8_t(upLength[move.to] - move.count);
        // The target was shortened first, so its new length is where the moved cards begin; their
        // bytes still lie there beyond the end.
        std::memcpy(&up[move.from][move.start], &up[move.to][upLength[move.to]], move.count);
        upLength[move.from] = std::uint8_t(move.start + move.count);
        break;
    }
    case MoveKind::TalonToFoundation:
    case MoveKind::TalonToColumn:
        if (move.kind == MoveKind::TalonToFoundation)
            --foundation[suitOf(move.card)];
        else
            --upLength[move.to];
        insertTalon(move.from, move.card);
        pos = move.oldPos;
        break;
    case MoveKind::FoundationToColumn:
        --upLength[move.to];
        ++foundation[move.from];
        break;
    }
}

std::uint64_t SearchState::key() const {
    std::array<std::uint64_t, kColumns> columnKeys;
    for (int c = 0; c < kColumns; ++c) {
        // The face-down cards are fixed by the column they lie in and their count.
        std::uint64_t h = mix(0, hidden[c] == 0 ? 0xFFu : (std::uint64_t(c) << 8 | hidden[c]));
        h = mix(h, upLength[c]);
        columnKeys[c] = hashBytes(h, up[c].data(), upLength[c]);
    }
    // Sorting the column hashes makes the key independent of column order.
    std::sort(columnKeys.begin(), columnKeys.end());
    std::uint64_t h = 0x6A09E667F3BCC908ull;
    for (std::uint64_t k : columnKeys) h = mix(h, k);
    std::uint32_t foundations = 0;
    std::memcpy(&foundations, foundation.data(), 4);
    h = mix(h, foundations);
    // Drawing one, every talon card can be reached from any waste position; drawing
    // three, an empty stock and an empty waste are one recycle apart.
    const int waste = drawCount == 1 || pos == talonLength ? 0 : pos;
    // The length sits above the waste position: 24 cards with waste 5 give 0x1805.
    h = mix(h, std::uint64_t(talonLength) << 8 | std::uint64_t(waste));
    return hashBytes(h, talon.data(), talonLength);
}

}  // namespace solver
