#pragma once
#include <string>
#include <vector>

#include "table/solver/solver.h"

// Replays a list of player moves on a table with the game's rules, written
// apart from the solver so that a solver bug cannot hide behind itself.
namespace move_checker {

struct Outcome {
    bool legal = true;
    bool won = false;   // every card on the foundations at the end
    std::string error;  // the first illegal move, when not legal
};

Outcome replay(const solver::Position& start, const std::vector<solver::PlayerMove>& moves, int drawCount);

}  // namespace move_checker
