/*
 * Searches for a winnable deal by running the game at successive start moments, one hour apart,
 * and giving the cards from its state dump to the solver. Each attempt goes through writeSettings,
 * the run and dealOf in that order, and the first win returns its start time, solution and dump
 * together.
 */
#include "solved_deal.h"

#include <filesystem>
#include <fstream>

// A data folder whose store already holds these settings (and the first-start notice seen).
void writeSettings(const GameFixture& f, const std::string& extra) {
    std::filesystem::create_directories(f.dataDir());
    std::ofstream(f.dataDir() + "/settings.json") << "{\"StylePopup\": true" << extra << "}";
}

std::array<std::uint8_t, 52> dealOf(const rapidjson::Document& dump) {
    std::array<std::uint8_t, 52> deal {};
    for (unsigned i = 0; i < 52; ++i) deal[i] = static_cast<std::uint8_t>(dump["dealRecord"][i].GetInt());
    return deal;
}

// The first deal from a series of start moments that the solver wins.
std::optional<SolvedDeal> findSolvedDeal(const GameFixture& f, int draw) {
    for (int attempt = 0; attempt < 12; ++attempt) {
        std::string start = std::to_string(1767268800 + attempt * 3600);
        // Wiped before the settings are written, so nothing saved by the previous attempt reaches
        // this one.
        std::filesystem::remove_all(f.dataDir());
        writeSettings(f, ", \"DRAW_TYPE\": " + std::to_string(draw));
        auto run = f.run({"--fixed-step", kPlayStep, "--start-time", start, "--new-deal", "--frames", "1", "--dump-state",
                          f.path("start.json")});
        // A failed run ends the search at once; only a deal without a win moves on.
        if (run.exitCode != 0) return std::nullopt;
        auto dump = f.readJson("start.json");
        if (!dump) return std::nullopt;
        solver::SolveOptions options;
        options.drawCount = draw;
        options.nodeLimit = 2'000'000;
        auto result = solver::solveDeal(dealOf(*dump), options);
        if (result.verdict == solver::Verdict::Solved) return SolvedDeal {start, std::move(result), std::move(*dump)};
    }
    return std::nullopt;
}

