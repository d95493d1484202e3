// The solver's search on a fixed set of shuffled deals, drawing one and three,
// each deal stopped at a node limit so that a hard deal costs a bounded time:
//   build/bin/solver_bench --benchmark_repetitions=5
// Reports the time per set and the tables visited per second.
#include "table/solver/solver.h"

#include <benchmark/benchmark.h>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr int kDeals = 24;
constexpr std::uint64_t kNodeLimit = 100'000;

// Fisher-Yates over a 64-bit LCG: the same deals on every standard library.
std::vector<std::array<std::uint8_t, 52>> fixedDeals() {
    std::vector<std::array<std::uint8_t, 52>> deals(kDeals);
    std::uint64_t random = 0x5EED;
    for (auto& deal : deals) {
        for (int i = 0; i < 52; ++i) deal[i] = std::uint8_t(i);
        for (int i = 51; i > 0; --i) {
            random = random * 6364136223846793005ull + 1442695040888963407ull;
            std::swap(deal[i], deal[(random >> 33) % std::uint64_t(i + 1)]);
        }
    }
    return deals;
}

void BM_SolveDeals(benchmark::State& state) {
    const auto deals = fixedDeals();
    const int draw = int(state.range(0));
    std::uint64_t nodes = 0;
    int solved = 0;
    for (auto _ : state) {
        nodes = 0;
        solved = 0;
        for (const auto& deal : deals) {
            const solver::SolveResult result = solver::solveDeal(deal, {draw, kNodeLimit});
            nodes += result.nodes;
            solved += result.verdict == solver::Verdict::Solved;
        }
    }
    state.counters["nodes"] = double(nodes);
    state.counters["solved"] = solved;
    state.counters["nodes_per_s"] =
        benchmark::Counter(double(nodes) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolveDeals)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
