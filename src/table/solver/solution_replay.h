#pragma once
#include <string>
#include <vector>

#include "table/solver/search_state.h"
#include "table/solver/solver.h"

namespace solver {

// Plays the search's moves on the game's own piles and writes them down as a
// player makes them: the draws and recycles that bring a talon card to the
// waste's top, the foundation a tap would choose, places within piles.
// Returns false, with error set, when a move does not fit the table.
bool replayPath(const Position& start, const std::vector<SearchMove>& path, int drawCount,
                std::vector<PlayerMove>& moves, std::string& error);

}  // namespace solver
