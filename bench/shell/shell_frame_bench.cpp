// Frame cost of the interface shell drawn offscreen at 1280x720: the frame in
// which a window or a popup is built, the frames of the footer's slide, and
// the home screen's shine.
#include <benchmark/benchmark.h>

#include "headless_scene.h"

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "game/solitaire.h"
#include "shell/footer.h"
#include "shell/popup_type.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using bench_scene::frame;
using bench_scene::newScene;
using bench_scene::report;

// The footer slides in 0.25 s: 15 frames, and one more to land.
constexpr int kSlideFrames = 16;

// A scene with a deal on the table, its first frames drawn.
Solitaire* table() {
    Solitaire* game = newScene();
    game->restartGame(false);
    for (int i = 0; i < 30; ++i) frame();
    return game;
}

// Every popup type in turn, each built in the frame it is asked for.
void BM_PopupBuildFrame(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) {
        Solitaire* game = table();
        for (int type = 0; type < kPopupTypeCount; ++type) {
            ms.push_back(frame([&] { game->createYesNoPopup(static_cast<PopupType>(type)); }));
            for (int i = 0; i < 5; ++i) frame();
            game->closePopup();
            frame();
        }
    }
    report(state, std::move(ms));
}
BENCHMARK(BM_PopupBuildFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

// The pause screen built (the table under its cover of card backs), and taken down again.
void BM_PauseWindowBuildFrame(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) {
        Solitaire* game = table();
        for (int i = 0; i < 10; ++i) {
            ms.push_back(frame([&] { game->pause(); }));
            for (int k = 0; k < 5; ++k) frame();
            game->pause();
            for (int k = 0; k < 5; ++k) frame();
        }
    }
    report(state, std::move(ms));
}
BENCHMARK(BM_PauseWindowBuildFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

// The frames while the footer slides in on a table tap and out again.
void BM_FooterSlideFrames(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) {
        Solitaire* game = table();
        Footer* footer = game->getFooter();
        for (int i = 0; i < 10; ++i) {
            ms.push_back(frame([&] { footer->show(); }));
            for (int k = 1; k < kSlideFrames; ++k) ms.push_back(frame());
            ms.push_back(frame([&] { footer->hide(); }));
            for (int k = 1; k < kSlideFrames; ++k) ms.push_back(frame());
        }
    }
    report(state, std::move(ms));
}
BENCHMARK(BM_FooterSlideFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

// The home screen left alone, stepped as the desktop host sleeps: a frame at
// the director's next moment. Only the frames that drew count: the shine's,
// 17 every 2.52 s and one after them.
void BM_HomeShineFrames(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) {
        newScene();
        for (int i = 0; i < 600; ++i) frame();  // the start, the news check, the footer's captions fading
        for (int shown = 0; shown < 4 * 18;) {
            const auto start = std::chrono::steady_clock::now();
            const double wait = engine::Director::getInstance().secondsUntilNextFrame();
            const double step = std::max(bench_scene::kFrameMs, std::ceil(std::min(wait, 3600.0) * 1000));
            engine::Clock::advance(step);
            engine::Director::getInstance().step(static_cast<float>(step / 1000));
            if (!bench_scene::backend().render()) continue;
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            ++shown;
        }
    }
    report(state, std::move(ms));
}
BENCHMARK(BM_HomeShineFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
