#include "table/solver/move_generator.h"

#include <algorithm>
#include <array>

namespace solver {
namespace {

// Move order: cards to the foundations, then what turns a card over (deeper
// columns first), then the talon; moves that only shift cards between equal
// places, and cards taken back from the foundations, come last.
constexpr int kScoreToFoundation = 900;
constexpr int kScoreReveal = 600;
constexpr int kScoreTalonToFoundation = 700;
constexpr int kScoreExposeForFoundation = 450;
constexpr int kScoreEmptyColumn = 300;
constexpr int kScoreKingFromTalon = 250;
constexpr int kScoreTalonToColumn = 200;
constexpr int kScoreKingShift = 40;
constexpr int kScoreShift = 5;
constexpr int kScoreFromFoundation = 1;

SearchMove makeMove(MoveKind kind, int from, int to, int card, int start = 0) {
    SearchMove move{kind};
    move.from = std::uint8_t(from);
    move.to = std::uint8_t(to);
    move.card = std::uint8_t(card);
    move.start = std::uint8_t(start);
    return move;
}

void play(SearchState& state, std::vector<SearchMove>& played, SearchMove move) {
    state.apply(move);
    played.push_back(move);
}

}  // namespace

bool MoveGenerator::playsAtOnce(const SearchState& s, int id) const {
    const int rank = rankOf(id);
    // Nothing that could lie on an ace or a two needs it: a black ace has a
    // foundation of its own to go to.
    if (rank <= 2) return true;
    if (!quick_) return false;
    const int other = isRed(id) ? 1 : 0;  // the suits of the other colour are other and other + 2
    return s.foundation[other] >= rank - 1 && s.foundation[other + 2] >= rank - 1;
}

void MoveGenerator::applyAutomaticMoves(SearchState& state, std::vector<SearchMove>& played) const {
    for (bool moved = true; moved;) {
        moved = false;
        for (int c = 0; c < kColumns; ++c) {
            if (state.upLength[c] == 0) continue;
            const int id = state.top(c);
            if (state.fitsFoundation(id) && playsAtOnce(state, id)) {
                play(state, played, makeMove(MoveKind::ColumnToFoundation, c, 0, id));
                moved = true;
            }
        }
        // Drawing one, where a talon card lies does not matter, so it may go up
        // from anywhere; drawing three, taking it out shifts the later draws.
        if (state.drawCount != 1) continue;
        for (int i = 0; i < state.talonLength; ++i) {
            const int id = state.talon[i];
            if (state.fitsFoundation(id) && playsAtOnce(state, id)) {
                play(state, played, makeMove(MoveKind::TalonToFoundation, i, 0, id));
                moved = true;
                break;
            }
        }
    }
}

// With every column card face up and every talon card reachable (drawing one,
// or an empty talon), the lowest card left always lies free: cards lying on a
// column card are lower than it. Playing it up each time wins.
bool MoveGenerator::finish(SearchState& state, std::vector<SearchMove>& played) const {
    for (int c = 0; c < kColumns; ++c)
        if (state.hidden[c] != 0) return false;
    if (state.drawCount != 1 && state.talonLength != 0) return false;
    const std::size_t mark = played.size();
    while (!state.won()) {
        bool moved = false;
        for (int c = 0; c < kColumns && !moved; ++c) {
            if (state.upLength[c] != 0 && state.fitsFoundation(state.top(c))) {
                play(state, played, makeMove(MoveKind::ColumnToFoundation, c, 0, state.top(c)));
                moved = true;
            }
        }
        for (int i = 0; i < state.talonLength && !moved; ++i) {
            if (state.fitsFoundation(state.talon[i])) {
                play(state, played, makeMove(MoveKind::TalonToFoundation, i, 0, state.talon[i]));
                moved = true;
            }
        }
        if (!moved) {  // cannot happen on a consistent table; search on instead
            while (played.size() > mark) {
                state.undo(played.back());
                played.pop_back();
            }
            return false;
        }
    }
    return true;
}

void MoveGenerator::generate(const SearchState& s, std::vector<Candidate>& out) const {
    out.clear();
    int firstEmpty = -1;
    for (int c = 0; c < kColumns && firstEmpty < 0; ++c)
        if (s.empty(c)) firstEmpty = c;

    for (int c = 0; c < kColumns; ++c) {
        const int length = s.upLength[c];
        if (length == 0) continue;
        const int top = s.top(c);
        if (s.fitsFoundation(top)) {
            const int reveal = length == 1 && s.hidden[c] > 0 ? 50 + s.hidden[c] : 0;
            out.push_back({makeMove(MoveKind::ColumnToFoundation, c, 0, top), kScoreToFoundation + reveal});
        }
        for (int k = 0; k < length; ++k) {
            const int base = s.up[c][k];
            const bool reveals = k == 0 && s.hidden[c] > 0;
            const bool empties = k == 0 && s.hidden[c] == 0;
            if (SearchState::startsColumn(base)) {
                // One empty column stands for all; a king alone in its column stays.
                if (firstEmpty < 0 || empties) continue;
                if (quick_ && k > 0 && !s.fitsFoundation(s.up[c][k - 1]) && !canTake(s, s.up[c][k - 1], base))
                    continue;
                const int score = reveals ? kScoreReveal + s.hidden[c] : kScoreKingShift;
                out.push_back({makeMove(MoveKind::ColumnToColumn, c, firstEmpty, base, k), score});
                continue;
            }
            int score = kScoreShift;
            if (reveals) {
                score = kScoreReveal + s.hidden[c];
            } else if (empties) {
                if (quick_ && !kingWaiting(s)) continue;
                score = kScoreEmptyColumn;
            } else if (s.fitsFoundation(s.up[c][k - 1])) {
                score = kScoreExposeForFoundation;
            } else if (quick_ && !canTake(s, s.up[c][k - 1], base)) {
                continue;
            }
            for (int t = 0; t < kColumns; ++t) {
                if (t == c || s.upLength[t] == 0 || !SearchState::fitsOn(base, s.top(t))) continue;
                out.push_back({makeMove(MoveKind::ColumnToColumn, c, t, base, k), score});
            }
        }
    }

    addTalonMoves(s, out, firstEmpty);

    for (int suit = 0; suit < 4; ++suit) {
        if (s.foundation[suit] == 0) continue;
        const int id = table::cardId(suit, s.foundation[suit]);
        if (playsAtOnce(s, id)) continue;  // it would only come straight back
        if (quick_ && !canTake(s, id, -1)) continue;
        if (SearchState::startsColumn(id)) {
            if (firstEmpty >= 0)
                out.push_back(
                    {makeMove(MoveKind::FoundationToColumn, suit, firstEmpty, id), kScoreFromFoundation});
            continue;
        }
        for (int t = 0; t < kColumns; ++t)
            if (s.upLength[t] != 0 && SearchState::fitsOn(id, s.top(t)))
                out.push_back({makeMove(MoveKind::FoundationToColumn, suit, t, id), kScoreFromFoundation});
    }
}

bool available(const SearchState& s, int id) {
    for (int c = 0; c < kColumns; ++c)
        for (int k = 0; k < s.upLength[c]; ++k)
            if (s.up[c][k] == id) return true;
    for (int i = 0; i < s.talonLength; ++i)
        if (s.talon[i] == id) return true;
    return false;
}

bool canTake(const SearchState& s, int id, int except) {
    const int rank = rankOf(id);
    if (rank == 1) return false;
    const int first = isRed(id) ? 1 : 0;  // suits of the other colour: first and first + 2
    for (int suit = first; suit < 4; suit += 2) {
        const int candidate = table::cardId(suit, rank - 1);
        if (candidate != except && available(s, candidate)) return true;
    }
    return false;
}

bool kingWaiting(const SearchState& s) {
    for (int c = 0; c < kColumns; ++c)
        for (int k = 0; k < s.upLength[c]; ++k)
            if (SearchState::startsColumn(s.up[c][k]) && (k > 0 || s.hidden[c] > 0)) return true;
    for (int i = 0; i < s.talonLength; ++i)
        if (SearchState::startsColumn(s.talon[i])) return true;
    return false;
}

// A talon card can be played when some run of draws and recycles makes it the
// waste's top; such a run is folded into the move.
void MoveGenerator::addTalonMoves(const SearchState& s, std::vector<Candidate>& out, int firstEmpty) const {
    const int length = s.talonLength;
    if (length == 0) return;
    std::array<bool, kCardCount + 1> reachable{};
    reachable[s.pos] = true;
    for (int p = s.pos; p < length;) reachable[p += table::cardsDrawn(s.drawCount, length - p)] = true;
    for (int p = 0; p < length;) reachable[p += table::cardsDrawn(s.drawCount, length - p)] = true;

    for (int p = 1; p <= length; ++p) {
        if (!reachable[p]) continue;
        const int index = p - 1;
        const int id = s.talon[index];
        if (s.fitsFoundation(id)) {
            out.push_back({makeMove(MoveKind::TalonToFoundation, index, 0, id), kScoreTalonToFoundation});
        }
        if (SearchState::startsColumn(id)) {
            if (firstEmpty >= 0)
                out.push_back(
                    {makeMove(MoveKind::TalonToColumn, index, firstEmpty, id), kScoreKingFromTalon});
            continue;
        }
        for (int t = 0; t < kColumns; ++t)
            if (s.upLength[t] != 0 && SearchState::fitsOn(id, s.top(t)))
                out.push_back({makeMove(MoveKind::TalonToColumn, index, t, id), kScoreTalonToColumn});
    }
}

}  // namespace solver
