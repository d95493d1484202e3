// The game's door to the solver, on the table model's search.
#include "game/solver_port.h"

#include "table/solver/solver.h"

namespace {

bool stepOf(const solver::PlayerMove& move, SolverStep& step) {
    switch (move.kind) {
    case solver::PlayerMove::Kind::Draw: step.kind = SolverStep::Kind::Draw; return true;
    case solver::PlayerMove::Kind::Recycle: step.kind = SolverStep::Kind::Recycle; return true;
    case solver::PlayerMove::Kind::Place:
        if (move.cards.empty()) return false;
        step.card = move.cards.front();
        step.to = move.to.index;
        if (move.to.pile == table::PileKind::Column)
            step.kind = SolverStep::Kind::ToColumn;
        else if (move.to.pile == table::PileKind::Foundation)
            step.kind = SolverStep::Kind::ToFoundation;
        else
            return false;
        return true;
    }
    return false;
}

}  // namespace

SolverAnswer solvePosition(const SolverTable& table, std::uint64_t nodeLimit,
                           const std::function<bool()>& cancelled) {
    SolverAnswer answer;
    solver::SolveOptions options;
    options.drawCount = table.drawCount;
    options.nodeLimit = nodeLimit;
    const solver::SolveResult result = solver::solve(table, options, cancelled);
    answer.nodes = result.nodes;
    if (result.verdict == solver::Verdict::Unwinnable) {
        // No win with unlimited passes through the stock means none with fewer.
        answer.verdict = SolverAnswer::Verdict::Lost;
        return answer;
    }
    if (result.verdict != solver::Verdict::Solved) return answer;
    int recycles = 0;
    for (const solver::PlayerMove& move : result.moves) {
        SolverStep step;
        if (!stepOf(move, step)) return answer;
        if (step.kind == SolverStep::Kind::Recycle) ++recycles;
        answer.line.push_back(step);
    }
    // The search knows no limit on the passes: a win that needs more than the
    // table allows proves nothing either way.
    if (table.recyclesLeft >= 0 && recycles > table.recyclesLeft) {
        answer.line.clear();
        return answer;
    }
    answer.verdict = SolverAnswer::Verdict::Winnable;
    return answer;
}
