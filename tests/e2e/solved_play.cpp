#include "solved_play.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

// A data folder whose store already holds these settings (and the first-start notice seen).
void writeSettings(const GameFixture& f, const std::string& extra) {
    std::filesystem::create_directories(f.dataDir());
    std::ofstream(f.dataDir() + "/settings.json") << "{\"StylePopup\": true" << extra << "}";
}

std::array<std::uint8_t, 52> dealOf(const rapidjson::Document& dump) {
    std::array<std::uint8_t, 52> deal{};
    for (unsigned i = 0; i < 52; ++i) deal[i] = static_cast<std::uint8_t>(dump["dealRecord"][i].GetInt());
    return deal;
}

// Turns a solution into taps and drags aimed at the piles of the dump's layout.
std::string scriptFor(const solver::SolveResult& solution, const rapidjson::Document& dump) {
    const auto& layout = dump["layout"];
    const double height = dump["screen"]["height"].GetDouble();
    const double cardHeight = layout["cardHeight"].GetDouble();
    auto window = [&](double x, double y) {
        std::ostringstream out;
        out << std::lround(x) << " " << std::lround(height - y);
        return out.str();
    };
    std::ostringstream script;
    // Once every card lies open with stock and waste empty, the game offers to
    // finish the deal itself; the script declines and plays on.
    int faceDown = 21, talon = 24;
    bool offered = false;
    for (std::size_t k = 0; k < solution.moves.size(); ++k) {
        const auto& move = solution.moves[k];
        using Kind = solver::PlayerMove::Kind;
        if (move.kind == Kind::Draw) {
            script << "tap " << window(layout["stock"]["x"].GetDouble(), layout["stock"]["y"].GetDouble())
                   << "\n";
        } else if (move.kind == Kind::Recycle) {
            script << "tap " << window(layout["stock"]["x"].GetDouble(), layout["stock"]["y"].GetDouble())
                   << "\n";
        } else if (move.to.pile == table::PileKind::Foundation) {
            const auto& at = layout["foundations"][move.to.index];
            script << "dragcard " << move.cards.front() << " "
                   << window(at["x"].GetDouble(), at["y"].GetDouble()) << "\n";
        } else {
            const auto& at = layout["columns"][move.to.index];
            // Anywhere below the tableau's top line counts as the column band.
            script << "dragcard " << move.cards.front() << " "
                   << window(at["x"].GetDouble(), at["y"].GetDouble() - cardHeight) << "\n";
        }
        script << "settle\n";
        if (move.kind == Kind::Place && move.revealed >= 0) --faceDown;
        if (move.kind == Kind::Place && move.from.pile == table::PileKind::Waste) --talon;
        if (!offered && faceDown == 0 && talon == 0 && k + 1 < solution.moves.size()) {
            offered = true;
            script << "frames 2\ntapitem noPushed\nsettle\n";
        }
    }
    return script.str();
}

// The first deal from a series of start moments that the solver wins.
std::optional<SolvedDeal> findSolvedDeal(const GameFixture& f, int draw, const std::string& extraSettings) {
    for (int attempt = 0; attempt < 12; ++attempt) {
        std::string start = std::to_string(1767268800 + attempt * 3600);
        std::filesystem::remove_all(f.dataDir());
        writeSettings(f, ", \"DRAW_TYPE\": " + std::to_string(draw) + extraSettings);
        auto run = f.run({"--fixed-step", kPlayStep, "--start-time", start, "--new-deal", "--frames", "1",
                          "--dump-state", f.path("start.json")});
        if (run.exitCode != 0) return std::nullopt;
        auto dump = f.readJson("start.json");
        if (!dump) return std::nullopt;
        solver::SolveOptions options;
        options.drawCount = draw;
        options.nodeLimit = 2'000'000;
        auto result = solver::solveDeal(dealOf(*dump), options);
        if (result.verdict == solver::Verdict::Solved)
            return SolvedDeal{start, std::move(result), std::move(*dump)};
    }
    return std::nullopt;
}
