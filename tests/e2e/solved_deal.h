#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <rapidjson/document.h>

#include "game_run.h"
#include "solver/solver.h"

// Frame step of the deal-playing runs, in ms.
inline constexpr const char* kPlayStep = "16";

// A data folder whose store already holds these settings (and the first-start notice seen).
void writeSettings(const GameFixture& f, const std::string& extra);

std::array<std::uint8_t, 52> dealOf(const rapidjson::Document& dump);

struct SolvedDeal {
    std::string startTime;
    solver::SolveResult solution;
    rapidjson::Document dump;
};

// The first deal from a series of start moments that the solver wins.
std::optional<SolvedDeal> findSolvedDeal(const GameFixture& f, int draw);
