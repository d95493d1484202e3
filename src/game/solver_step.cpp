#include <algorithm>

#include "game/solver_port.h"

namespace {

int numberOf(int id) { return id % 13 + 1; }
int suitOf(int id) { return id / 13; }
bool isRed(int id) { return suitOf(id) % 2 == 0; }

// Where the card lies face up: its pile and place; false when it lies nowhere playable.
bool findFaceUp(SolverTable& t, int card, std::vector<int>*& pile, std::size_t& place, int& column) {
    column = -1;
    for (int c = 0; c < kColumns; ++c) {
        auto& cards = t.columns[c];
        for (std::size_t k = static_cast<std::size_t>(t.faceDown[c]); k < cards.size(); ++k)
            if (cards[k] == card) {
                pile = &cards;
                place = k;
                column = c;
                return true;
            }
    }
    for (auto& foundation : t.foundations)
        if (!foundation.empty() && foundation.back() == card) {
            pile = &foundation;
            place = foundation.size() - 1;
            return true;
        }
    if (!t.waste.empty() && t.waste.back() == card) {
        pile = &t.waste;
        place = t.waste.size() - 1;
        return true;
    }
    return false;
}

}  // namespace

bool SolverTable::operator==(const SolverTable& o) const {
    return columns == o.columns && faceDown == o.faceDown && foundations == o.foundations && stock == o.stock &&
           waste == o.waste && drawCount == o.drawCount && recyclesLeft == o.recyclesLeft;
}

bool applyStep(SolverTable& t, const SolverStep& step) {
    switch (step.kind) {
    case SolverStep::Kind::Draw: {
        if (t.stock.empty()) return false;
        for (int i = 0; i < t.drawCount && !t.stock.empty(); ++i) {
            t.waste.push_back(t.stock.back());
            t.stock.pop_back();
        }
        return true;
    }
    case SolverStep::Kind::Recycle:
        if (!t.stock.empty() || t.waste.empty() || t.recyclesLeft == 0) return false;
        t.stock.assign(t.waste.rbegin(), t.waste.rend());
        t.waste.clear();
        if (t.recyclesLeft > 0) --t.recyclesLeft;
        return true;
    case SolverStep::Kind::ToColumn:
    case SolverStep::Kind::ToFoundation: break;
    }
    std::vector<int>* from = nullptr;
    std::size_t place = 0;
    int column = -1;
    if (!findFaceUp(t, step.card, from, place, column)) return false;
    const std::vector<int> moving(from->begin() + static_cast<long>(place), from->end());
    if (step.kind == SolverStep::Kind::ToFoundation) {
        if (step.to < 0 || step.to >= kFoundations || moving.size() != 1) return false;
        auto& target = t.foundations[step.to];
        const bool fits = target.empty() ? numberOf(step.card) == 1
                                         : suitOf(target.back()) == suitOf(step.card) &&
                                               numberOf(target.back()) + 1 == numberOf(step.card);
        if (!fits || &target == from) return false;
        target.push_back(step.card);
    } else {
        if (step.to < 0 || step.to >= kColumns) return false;
        auto& target = t.columns[step.to];
        if (&target == from) return false;
        const bool fits = target.empty() ? numberOf(step.card) == 13
                                         : numberOf(target.back()) == numberOf(step.card) + 1 &&
                                               isRed(target.back()) != isRed(step.card);
        if (!fits) return false;
        target.insert(target.end(), moving.begin(), moving.end());
    }
    from->resize(place);
    // The card it uncovered turns over.
    if (column >= 0 && t.faceDown[column] > 0 && static_cast<int>(from->size()) == t.faceDown[column])
        --t.faceDown[column];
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
