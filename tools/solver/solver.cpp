/*
 * Checks the input, searches for a win and turns the path found into player moves. Quick searches
 * come first, all counted against one node limit, and a complete search follows once a quick one
 * is exhausted; setting BFS in the environment selects a best-first search instead. A path counts
 * as a win only after replayPath has accepted it from the starting position, which also fills in
 * the moves.
 */
#include "solver/solver.h"

#include "solver/best_first_search.h"
#include "solver/search.h"
#include <cstdlib>
#include "solver/solution_replay.h"

namespace solver {
namespace {

constexpr std::uint64_t kFirstBudget = 5'000;  // tables
constexpr int kJitter = 1000;                     // score points

SolveResult solved(const Position& position, const Search& search, int drawCount, std::uint64_t nodes) {
    SolveResult result;
    result.nodes = nodes;
    if (replayPath(position, search.path(), drawCount, result.moves, result.error)) {
        result.verdict = Verdict::Solved;
    } else {
        result.verdict = Verdict::InvalidInput;
        // Drops whatever the replay had filled in, so this invalid result carries no partial play.
        result.moves.clear();
    }
    return result;
}

}  // namespace

SolveResult solve(const Position& position, const SolveOptions& options) {
    SolveResult result;
    if (options.drawCount != 1 && options.drawCount != 3) {
        result.error = "the draw count must be 1 or 3";
        // The verdict is still InvalidInput, the default of SolveResult, so this return and the
        // next one report bad input without setting it.
        return result;
    }
    result.error = validatePosition(position);
    if (!result.error.empty()) return result;
    const SearchState start = SearchState::fromPosition(position, options.drawCount);

    // The quick search wins most deals in a fraction of the tables; when it
    // runs dry, only the complete search can say that no win exists.
    // Hard deals are rare and the time a search takes has a long tail, so the
    // quick search restarts with a shaken move order and a doubled budget.
    const std::uint64_t limit = options.nodeLimit;
    if (getenv("BFS")) {
        BestFirstSearch best(start, MoveRules(true), limit);
        const SearchOutcome outcome = best.run();
        result.nodes = best.nodes();
        if (outcome == SearchOutcome::Solved) {
            SolveResult r; r.nodes = best.nodes();
            if (replayPath(position, best.path(), options.drawCount, r.moves, r.error)) r.verdict = Verdict::Solved;
            return r;
        }
        result.verdict = outcome == SearchOutcome::Exhausted ? Verdict::Unwinnable : Verdict::GaveUp;
        return result;
    }
    std::uint64_t budget = kFirstBudget;
    bool exhausted = false;
    for (int attempt = 0; !exhausted; ++attempt) {
        // Cuts the budget to what is left: with a limit of 12000 and 5000 tables used, the doubled
        // budget of 10000 becomes 7000. The check after each run returns once the limit is
        // reached, so at least 1 table is left here and the subtraction cannot wrap.
        if (limit && result.nodes + budget > limit) budget = limit - result.nodes;
        // The first attempt has no jitter; later ones differ by the attempt number, not by a
        // clock, so the same deal and options give the same series of arguments.
        Search quick(start, MoveRules(true), budget, attempt == 0 ? 0 : kJitter, std::uint64_t(attempt));
        const SearchOutcome outcome = quick.run();
        result.nodes += quick.nodes();
        if (outcome == SearchOutcome::Solved) return solved(position, quick, options.drawCount, result.nodes);
        exhausted = outcome == SearchOutcome::Exhausted;
        if (!exhausted && limit && result.nodes >= limit) {
            result.verdict = Verdict::GaveUp;
            return result;
        }
        budget *= 2;
    }
    Search complete(start, MoveRules(false), limit);
    const SearchOutcome second = complete.run();
    result.nodes += complete.nodes();
    if (second == SearchOutcome::Solved) return solved(position, complete, options.drawCount, result.nodes);
    result.verdict = second == SearchOutcome::Exhausted ? Verdict::Unwinnable : Verdict::GaveUp;
    return result;
}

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
