// What one player action costs in file writes: the saved game (both files)
// and the settings the first card touch stores again. Run on a real disk
// (not tmpfs), where the syncs cost what they cost on a phone's flash:
//   build/bin/storage_bench --benchmark_repetitions=1
// Reports the median and the worst single save in microseconds.
#include "engine/files.h"
#include "engine/key_value_store.h"
#include "game/saved_game.h"
#include "sample_game.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

namespace {

std::filesystem::path benchDir() {
    // Beside the build, which is on disk; /tmp may be memory.
    auto dir = std::filesystem::current_path() / "storage-bench-data";
    std::filesystem::create_directories(dir);
    return dir;
}

template <class Fn>
void timeEach(benchmark::State& state, Fn&& fn) {
    std::vector<double> us;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        fn();
        us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["worst_us"] = us.back();
}

void BM_SaveGame(benchmark::State& state) {
    const auto dir = benchDir();
    const SavedGame game = sampleGame();
    timeEach(state, [&] { benchmark::DoNotOptimize(saved_game::saveGameFiles(dir.string(), game)); });
}
BENCHMARK(BM_SaveGame)->Iterations(300)->Unit(benchmark::kMicrosecond);

// The settings stored again with nothing changed, as every card touch does.
void BM_SettingsUnchanged(benchmark::State& state) {
    engine::KeyValueStore store;
    store.open((benchDir() / "settings.json").string());
    for (int i = 0; i < 26; ++i) store.setInt("KEY_" + std::to_string(i), i);
    store.flush();
    timeEach(state, [&] {
        for (int i = 0; i < 26; ++i) store.setInt("KEY_" + std::to_string(i), i);
        benchmark::DoNotOptimize(store.flush());
    });
}
BENCHMARK(BM_SettingsUnchanged)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
