/*
 * Plays one solver step on a table in place and tells whether it was legal. A card step names the
 * card, not its pile, so the card is looked up first, then the destination is checked, then the
 * move is made. Each refusal comes before the first change, so a false return leaves the table as
 * it was.
 */
#include "game/solver_port.h"

#include "table/move_rules.h"

namespace {

// The pile where the card lies face up and may be taken from, and its place.
bool findPlayable(const table::Table& t, int card, table::Pile& pile, int& place) {
    for (int c = 0; c < kColumns; ++c) {
        const auto& cards = t.columns[c];
        // Starting at the face-down count skips the hidden cards: with 3 face down out of 6,
        // places 3 to 5 are searched.
        for (int k = t.faceDown[c]; k < static_cast<int>(cards.size()); ++k)
            if (cards[k] == card) {
                pile = {table::PileKind::Column, c};
                place = k;
                return true;
            }
    }
    for (int f = 0; f < kFoundations; ++f)
        if (t.top({table::PileKind::Foundation, f}) == card) {
            pile = {table::PileKind::Foundation, f};
            place = static_cast<int>(t.foundations[f].size()) - 1;
            return true;
        }
    if (t.top({table::PileKind::Waste, 0}) == card) {
        pile = {table::PileKind::Waste, 0};
        place = static_cast<int>(t.waste.size()) - 1;
        return true;
    }
    return false;
}

}  // namespace

bool SolverTable::operator==(const SolverTable& o) const {
    // The cast compares the cards as the base does; two tables with equal cards still differ when
    // their draw count or remaining recycles do.
    return static_cast<const table::Table&>(*this) == o && drawCount == o.drawCount &&
           recyclesLeft == o.recyclesLeft;
}

bool applyStep(SolverTable& t, const SolverStep& step) {
    switch (step.kind) {
    case SolverStep::Kind::Draw:
        if (t.stock.empty()) return false;
        t.draw(t.drawCount);
        return true;
    case SolverStep::Kind::Recycle:
        if (!t.stock.empty() || t.waste.empty() || t.recyclesLeft == 0) return false;
        t.recycle();
        // A negative count passes the test above and is never lowered, so it means no limit; 1
        // becomes 0, which refuses the next recycle.
        if (t.recyclesLeft > 0) --t.recyclesLeft;
        return true;
    case SolverStep::Kind::ToColumn:
    case SolverStep::Kind::ToFoundation: break;
    }
    table::Pile from;
    int place = 0;
    if (!findPlayable(t, step.card, from, place)) return false;
    const bool toColumn = step.kind == SolverStep::Kind::ToColumn;
    const table::Pile to{toColumn ? table::PileKind::Column : table::PileKind::Foundation, step.to};
    // The range is checked before the accept calls below are given the index.
    if (step.to < 0 || step.to >= (toColumn ? kColumns : kFoundations) || to == from) return false;
    // A column may take a card with others lying on it, a foundation just the last of its pile: in
    // a pile of 5, place 4 passes and place 3 is refused.
    if (toColumn
            ? !t.columnAccepts(step.to, step.card)
            : place + 1 != static_cast<int>(t.cards(from).size()) || !t.foundationAccepts(step.to, step.card))
        return false;
    t.put(to, t.take(from, place));
    // This has to follow the take, which uncovers the card to be turned.
    if (from.kind == table::PileKind::Column) t.turnOverTop(from.index);
    return true;
}

const char* verdictName(SolverAnswer::Verdict verdict) {
    switch (verdict) {
    case SolverAnswer::Verdict::Winnable: return "winnable";
    case SolverAnswer::Verdict::Lost: return "lost";
    case SolverAnswer::Verdict::Unknown: return "unknown";
    }
    return "unknown";
}
