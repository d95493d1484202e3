// Frames of the real game table at 1280x720, offscreen, drawn over the last
// one (only the tiles that changed, whole:0) or whole every frame (whole:1,
// as before frames were drawn over the last): a card dragged, cards drawn
// from the stock flying to the waste, the auto-complete and victory, and the
// frames that build a window.
// Counters: median_ms and worst_ms of a frame's wall time, cpu_ms of a frame
// on every thread of the process (the tile workers too), cpu_pct the share
// of one core at 60 frames a second, drawn_pct the share of the screen drawn.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "game/card.h"
#include "game/saved_game.h"
#include "game/solitaire.h"
#include "headless_scene.h"

namespace {

using bench_scene::backend;
using bench_scene::kFrameMs;
using bench_scene::newScene;

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Frames {
    std::vector<double> wallMs;
    double cpuMs = 0;
    double drawnShare = 0;  // summed over the frames
};

// One frame as the host runs it, with `before` done in it; whole: drawn in full.
void frame(Frames& out, bool whole, const std::function<void()>& before = {}) {
    const double cpu = processCpuMs();
    const auto start = std::chrono::steady_clock::now();
    if (before) before();
    engine::Clock::advance(kFrameMs);
    engine::Director::getInstance().step(static_cast<float>(kFrameMs / 1000));
    backend().render(whole);
    out.wallMs.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    out.cpuMs += processCpuMs() - cpu;
    double drawn = 0;
    for (const engine::sdl::PixelBox& b : backend().getLastDrawnAreas())
        drawn += static_cast<double>(b.width) * b.height;
    out.drawnShare += drawn / (static_cast<double>(backend().getWidth()) * backend().getHeight());
}

void report(benchmark::State& state, Frames f) {
    if (f.wallMs.empty()) return;
    const auto n = static_cast<double>(f.wallMs.size());
    std::sort(f.wallMs.begin(), f.wallMs.end());
    state.counters["median_ms"] = f.wallMs[f.wallMs.size() / 2];
    state.counters["worst_ms"] = f.wallMs.back();
    state.counters["cpu_ms"] = f.cpuMs / n;
    state.counters["cpu_pct"] = f.cpuMs / n / kFrameMs * 100;
    state.counters["drawn_pct"] = f.drawnShare / n * 100;
    state.counters["frames"] = n;
}

// A new deal on the table, its first frames (decoding, the deal) done.
Solitaire* table() {
    Solitaire* game = newScene();
    game->restartGame(false);
    Frames settle;
    for (int i = 0; i < 60; ++i) frame(settle, false);
    return game;
}

// Runs once unmeasured first, so that both ways find the same images decoded
// and the same files read.
void measure(benchmark::State& state, const std::function<void(Frames&, bool)>& run) {
    const bool whole = state.range(0) != 0;
    Frames warm, f;
    run(warm, whole);
    for (auto _ : state) run(f, whole);
    report(state, std::move(f));
}

// The top card of the last column dragged in a circle for two seconds.
void dragACard(Frames& f, bool whole) {
    Solitaire* game = table();
    Card* card = game->getColumn(6).back();
    auto& touches = engine::Director::getInstance().getEventDispatcher();
    const engine::Vec2 at = card->getPosition();
    frame(f, whole, [&] { touches.touchBegan(at); });
    for (int i = 1; i <= 120; ++i) {
        const float a = static_cast<float>(i) / 120.0f * 6.2832f;
        frame(f, whole,
              [&] { touches.touchMoved(at + engine::Vec2(120 * std::cos(a) - 120, 120 * std::sin(a))); });
    }
    touches.touchEnded(at);
}
void BM_DragACard(benchmark::State& state) { measure(state, dragACard); }
BENCHMARK(BM_DragACard)->ArgName("whole")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// Draws from the stock, each card flying to the waste, until the stock is empty.
void cardsFlyToTheWaste(Frames& f, bool whole) {
    Solitaire* game = table();
    for (int draw = 0; draw < 24; ++draw) {
        frame(f, whole, [&] { game->tapDeck(); });
        for (int i = 0; i < 9; ++i) frame(f, whole);
    }
}
void BM_CardsFlyToTheWaste(benchmark::State& state) { measure(state, cardsFlyToTheWaste); }
BENCHMARK(BM_CardsFlyToTheWaste)
    ->ArgName("whole")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Every card face up in four columns, king to ace: the auto-complete sends
// them all home, and the victory's cards fly off.
void victory(Frames& f, bool whole) {
    Solitaire* game = table();
    SavedGame open;
    for (int suit = 0; suit < 4; ++suit)
        for (int number = 13; number >= 1; --number)
            open.columns[suit].push_back({suit * 13 + number - 1, true});
    for (int i = 0; i < 52; ++i) open.dealRecord[i] = i;
    game->restoreGame(open);
    game->placeCards(false);
    game->setFirstMove(true);
    game->setAutoWinMode(3);
    while (game->getCurrState() != Solitaire::kVictory) frame(f, whole);
    while (game->getCurrState() == Solitaire::kVictory) frame(f, whole);
}
void BM_AutoCompleteAndVictory(benchmark::State& state) { measure(state, victory); }
BENCHMARK(BM_AutoCompleteAndVictory)
    ->ArgName("whole")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// The frame that builds a window over the table, and the four after it, for
// each window of the game; then back to the table.
void windowBuildFrames(Frames& f, bool whole) {
    const WindowOwner::State windows[] = {WindowOwner::kPause, WindowOwner::kStats, WindowOwner::kSettings,
                                          WindowOwner::kHelp,  WindowOwner::kStyle, WindowOwner::kHome};
    Solitaire* game = table();
    for (WindowOwner::State w : windows) {
        frame(f, whole, [&] { game->switchState(w, false); });
        for (int i = 0; i < 4; ++i) frame(f, whole);
        frame(f, whole, [&] { game->switchState(WindowOwner::kGame, false); });
        for (int i = 0; i < 4; ++i) frame(f, whole);
    }
}
void BM_WindowBuildFrames(benchmark::State& state) { measure(state, windowBuildFrames); }
BENCHMARK(BM_WindowBuildFrames)
    ->ArgName("whole")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The home screen left alone, five seconds of frames: the daily challenge
// button's shine is the only thing that moves. cpu_us is the CPU of a frame
// that draws, on every thread; drawn the frames that drew.
void BM_HomeScreenShine(benchmark::State& state) {
    newScene();
    for (int i = 0; i < 120; ++i) bench_scene::frame();
    double cpuMs = 0;
    int drawn = 0;
    std::vector<double> wallMs;
    for (auto _ : state) {
        for (int i = 0; i < 300; ++i) {
            const double cpu = processCpuMs();
            const auto start = std::chrono::steady_clock::now();
            engine::Clock::advance(kFrameMs);
            engine::Director::getInstance().step(static_cast<float>(kFrameMs / 1000));
            if (!backend().render()) continue;
            wallMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            cpuMs += processCpuMs() - cpu;
            ++drawn;
        }
    }
    if (drawn == 0) return;
    std::sort(wallMs.begin(), wallMs.end());
    state.counters["cpu_us"] = cpuMs / drawn * 1000;
    state.counters["median_ms"] = wallMs[wallMs.size() / 2];
    state.counters["drawn"] = drawn;
}
BENCHMARK(BM_HomeScreenShine)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

BENCHMARK_MAIN();
