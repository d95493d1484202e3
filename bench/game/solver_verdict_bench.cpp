// The solver beside the player: how long a verdict takes on tables taken from
// played random deals (median, 95th percentile, the share still unknown when
// the budget runs out), and what the frames of the game cost while it thinks.
#include <benchmark/benchmark.h>

#include "headless_scene.h"

#include "engine/director.h"
#include "game/deal_number.h"
#include "game/solitaire.h"
#include "game/solver_watch.h"
#include "records/settings.h"
#include "table/dealing.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDeals = 100;
constexpr int kTablesPerDeal = 10;  // 1,000 tables per draw count
constexpr int kStepsBetweenTables = 6;

SolverTable dealtTable(std::uint32_t seed, int draw) {
    SolverTable t;
    static_cast<table::Table&>(t) = table::dealt(deal_number::shuffledOrder(seed));
    t.drawCount = draw;
    return t;
}

// Every step that fits the table: placements of every free card on every
// pile that takes it, a draw, a recycle.
std::vector<SolverStep> stepsOf(const SolverTable& t) {
    std::vector<SolverStep> steps;
    std::vector<int> free;
    for (int c = 0; c < kColumns; ++c)
        for (int k = t.faceDown[c]; k < static_cast<int>(t.columns[c].size()); ++k)
            free.push_back(t.columns[c][k]);
    if (!t.waste.empty()) free.push_back(t.waste.back());
    for (const auto& f : t.foundations)
        if (!f.empty()) free.push_back(f.back());
    for (int card : free) {
        for (int c = 0; c < kColumns; ++c) steps.push_back({SolverStep::Kind::ToColumn, card, c});
        for (int f = 0; f < kFoundations; ++f) steps.push_back({SolverStep::Kind::ToFoundation, card, f});
    }
    steps.push_back({SolverStep::Kind::Draw});
    steps.push_back({SolverStep::Kind::Recycle});
    std::vector<SolverStep> fitting;
    for (const SolverStep& s : steps) {
        SolverTable copy = t;
        if (applyStep(copy, s)) fitting.push_back(s);
    }
    return fitting;
}

// A player who mostly places a card somewhere and otherwise draws.
bool playRandomStep(SolverTable& t, std::mt19937& random) {
    const std::vector<SolverStep> steps = stepsOf(t);
    if (steps.empty()) return false;
    std::vector<SolverStep> placements;
    for (const SolverStep& s : steps)
        if (s.kind == SolverStep::Kind::ToColumn || s.kind == SolverStep::Kind::ToFoundation)
            placements.push_back(s);
    const auto& from = !placements.empty() && random() % 4 != 0 ? placements : steps;
    return applyStep(t, from[random() % from.size()]);
}

std::vector<SolverTable> playedTables(int draw) {
    std::vector<SolverTable> tables;
    for (int d = 0; d < kDeals; ++d) {
        std::mt19937 random(static_cast<unsigned>(d));
        SolverTable t = dealtTable(deal_number::kFirstSeed + 1000 * static_cast<std::uint32_t>(d), draw);
        for (int k = 0; k < kTablesPerDeal; ++k) {
            tables.push_back(t);
            for (int s = 0; s < kStepsBetweenTables; ++s)
                if (!playRandomStep(t, random)) break;
        }
    }
    return tables;
}

void BM_VerdictOfPlayedTables(benchmark::State& state) {
    const int draw = static_cast<int>(state.range(0));
    const std::vector<SolverTable> tables = playedTables(draw);
    std::vector<double> ms;
    int unknown = 0, lost = 0;
    for (auto _ : state) {
        ms.clear();
        unknown = lost = 0;
        for (const SolverTable& t : tables) {
            SolverWatch watch;  // knows nothing of the deal: each table on its own
            const auto start = Clock::now();
            watch.look(t, 0);
            watch.await(600'000);
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            unknown += watch.verdict() == SolverAnswer::Verdict::Unknown;
            lost += watch.verdict() == SolverAnswer::Verdict::Lost;
        }
    }
    std::sort(ms.begin(), ms.end());
    const double n = static_cast<double>(ms.size());
    state.counters["tables"] = n;
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
    state.counters["worst_ms"] = ms.back();
    state.counters["unknown_pct"] = 100.0 * unknown / n;
    state.counters["lost_pct"] = 100.0 * lost / n;
}
BENCHMARK(BM_VerdictOfPlayedTables)->Arg(1)->Arg(3)->Unit(benchmark::kSecond)->Iterations(1);

// The game scene drawing its frames while the worker searches: a random deal
// drawing three, a draw every ten frames, so a new table is searched all along.
void BM_FramesWhileTheSolverThinks(benchmark::State& state) {
    std::vector<double> ms;
    double worstWithInput = 0, worstWhileThinking = 0;
    int thinking = 0;
    for (auto _ : state) {
        Solitaire* game = bench_scene::newScene();
        Settings::getInstance()->setNumCardsFlipped(3);
        Settings::getInstance()->setWinnable(false);
        game->restartGame(false);
        for (int i = 0; i < 30; ++i) bench_scene::frame();
        for (int i = 0; i < 600; ++i) {
            const bool input = i % 10 == 0;
            const bool wasThinking = game->getSolverWatch().thinking();
            const double cost = bench_scene::frame([&] {
                if (!input) return;
                if (game->getStock().empty())
                    game->undo();  // back a step: the table changes again
                else
                    game->tapDeck();
            });
            ms.push_back(cost);
            if (input) worstWithInput = std::max(worstWithInput, cost);
            if (wasThinking && !input) worstWhileThinking = std::max(worstWhileThinking, cost);
            thinking += wasThinking;
        }
    }
    state.counters["thinking_frames"] = thinking;
    // A frame with a draw in it saves the game and searches the hint; one
    // while the worker searches, and no input, only looks for its answer.
    state.counters["worst_input_ms"] = worstWithInput;
    state.counters["worst_thinking_ms"] = worstWhileThinking;
    bench_scene::report(state, std::move(ms));
}
BENCHMARK(BM_FramesWhileTheSolverThinks)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
