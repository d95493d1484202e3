#pragma once
// The solver's answers as text, for the command line and the tests.
#include <string>
#include <vector>

#include "table/solver/solver.h"

namespace solver {

// One line per move, the piles by the names of the game's records
// (table/pile_names.h):
//   draw <id> [<id> <id>]
//   recycle
//   move <id>[,<id>...] from <pile> <index> <place> to <pile> <index> <place> [reveals <id>]
std::string formatText(const std::vector<PlayerMove>& moves);

// {"verdict": ..., "draw": d, "nodes": n, "moves": [...]}; each move is
// {"type":"draw","cards":[...]}, {"type":"recycle"} or {"type":"move","card":id,
// "cards":[...],"from":{"pile","index","place"},"to":{...}[,"reveals":id]}.
std::string formatJson(const SolveResult& result, int drawCount);

}  // namespace solver
