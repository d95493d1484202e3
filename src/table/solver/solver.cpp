#include "table/solver/solver.h"

#include "table/solver/search.h"
#include "table/solver/solution_replay.h"
#include "table/table_check.h"

namespace solver {
namespace {

constexpr std::uint64_t kBudgetUnit = 250;  // tables
// Score points of noise on a restart: about the gap between the first and the
// last kind of move, so the order is shaken well but keeps a lean.
constexpr int kJitter = 1000;

// 1, 1, 2, 1, 1, 2, 4, 1, 1, 2, 1, 1, 2, 4, 8, ... for i = 1, 2, ...
std::uint64_t luby(std::uint64_t i) {
    for (;;) {
        int k = 1;
        while ((1ull << k) - 1 < i) ++k;
        if (i == (1ull << k) - 1) return 1ull << (k - 1);
        i -= (1ull << (k - 1)) - 1;
    }
}

SolveResult solved(const Position& position, const Search& search, int drawCount, std::uint64_t nodes) {
    SolveResult result;
    result.nodes = nodes;
    if (replayPath(position, search.path(), drawCount, result.moves, result.error)) {
        result.verdict = Verdict::Solved;
    } else {
        result.verdict = Verdict::InvalidInput;
        result.moves.clear();
    }
    return result;
}

}  // namespace

SolveResult solve(const Position& position, const SolveOptions& options,
                  const std::function<bool()>& cancelled) {
    SolveResult result;
    if (options.drawCount != 1 && options.drawCount != 3) {
        result.error = "the draw count must be 1 or 3";
        return result;
    }
    result.error = validatePosition(position);
    if (!result.error.empty()) return result;
    const SearchState start = SearchState::fromPosition(position, options.drawCount);

    // Hard deals are rare, and how long a search runs has a long tail: a walk
    // that took a bad turn early can spend millions of tables below it while a
    // shaken move order wins in a few hundred. So the quick search restarts
    // with budgets that follow the Luby sequence (250, 250, 500, 250, 250,
    // 500, 1000, ...): most tries are short, and some grow without bound, so
    // a quick search that can be exhausted eventually is.
    const std::uint64_t limit = options.nodeLimit;
    for (std::uint64_t attempt = 0;; ++attempt) {
        std::uint64_t budget = kBudgetUnit * luby(attempt + 1);
        if (limit && result.nodes + budget > limit) budget = limit - result.nodes;
        Search quick(start, MoveGenerator(true), budget, attempt == 0 ? 0 : kJitter, attempt);
        quick.setCancel(&cancelled);
        const SearchOutcome outcome = quick.run();
        result.nodes += quick.nodes();
        if (outcome == SearchOutcome::Solved) return solved(position, quick, options.drawCount, result.nodes);
        if (outcome == SearchOutcome::Exhausted) break;
        if ((limit && result.nodes >= limit) || (cancelled && cancelled())) {
            result.verdict = Verdict::GaveUp;
            return result;
        }
    }
    // Only the complete rules can tell that no win exists.
    if (limit && result.nodes >= limit) {
        result.verdict = Verdict::GaveUp;
        return result;
    }
    Search complete(start, MoveGenerator(false), limit ? limit - result.nodes : 0);
    complete.setCancel(&cancelled);
    const SearchOutcome second = complete.run();
    result.nodes += complete.nodes();
    if (second == SearchOutcome::Solved) return solved(position, complete, options.drawCount, result.nodes);
    result.verdict = second == SearchOutcome::Exhausted ? Verdict::Unwinnable : Verdict::GaveUp;
    return result;
}

std::string validatePosition(const Position& position) { return table::inconsistency(position); }

SolveResult solveDeal(const std::array<std::uint8_t, 52>& deal, const SolveOptions& options) {
    return solve(positionFromDeal(deal), options);
}

const char* verdictName(Verdict verdict) {
    switch (verdict) {
    case Verdict::Solved: return "solved";
    case Verdict::Unwinnable: return "unwinnable";
    case Verdict::GaveUp: return "gave-up";
    case Verdict::InvalidInput: return "invalid";
    }
    return "invalid";
}

}  // namespace solver
