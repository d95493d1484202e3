#pragma once
// Deals the solver wins, played through the real binary as taps and drags.
#include "game_run.h"
#include "table/solver/solver.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// Frame step of the deal-playing runs, in ms.
inline constexpr const char* kPlayStep = "16";

// A data folder whose store already holds these settings (and the first-start notice seen).
void writeSettings(const GameFixture& f, const std::string& extra);

// The deal of a state dump, card ids in deal order.
std::array<std::uint8_t, 52> dealOf(const rapidjson::Document& dump);

// Turns a solution into taps and drags aimed at the piles of the dump's layout.
std::string scriptFor(const solver::SolveResult& solution, const rapidjson::Document& dump);

struct SolvedDeal {
    std::string startTime;
    solver::SolveResult solution;
    rapidjson::Document dump;
};

// The first deal from a series of start moments that the solver wins, with
// these settings (draw given apart).
std::optional<SolvedDeal> findSolvedDeal(const GameFixture& f, int draw,
                                         const std::string& extraSettings = "");
