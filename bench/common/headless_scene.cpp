/*
 * Runs the game offscreen for the benchmarks and times its frames. The first call to backend()
 * prepares the game and builds the one renderer that later scenes and frames share. newScene()
 * hands a scene to the director, frame() advances and draws it, and report() turns the collected
 * times into counters.
 */
#include "headless_scene.h"

#include "headless_game.h"

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "game/solitaire.h"

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace bench_scene {
namespace {

std::filesystem::path dataDir() {
    static std::filesystem::path dir = [] {
        // The process id keeps benchmarks running at the same time in separate folders.
        auto d = std::filesystem::temp_directory_path() / ("verdanell-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

}  // namespace

engine::sdl::Backend& backend() {
    static std::unique_ptr<engine::sdl::Backend> b = [] {
        headless::prepareGame(dataDir().string(), 1280, 720);
        engine::TextureCache::getInstance().setDecodeAhead(engine::sdl::decodeAhead);  // as the host does
        return engine::sdl::Backend::createOffscreen(1280, 720);
    }();
    return *b;
}

Solitaire* newScene() {
    // Called for its side effect: the game is prepared before the scene is created.
    backend();
    auto scene = Solitaire::createScene();
    engine::Director::getInstance().runWithScene(scene);
    return static_cast<Solitaire*>(scene->getChildren().back().get());
}

double frame(const std::function<void()>& before) {
    // Started before the input, so handling it counts in the frame's cost.
    const auto start = std::chrono::steady_clock::now();
    if (before) before();
    engine::Clock::advance(kFrameMs);
    engine::Director::getInstance().step(static_cast<float>(kFrameMs / 1000));
    backend().render();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void report(benchmark::State& state, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    // With an even count this is the upper middle time: index 2 of 4 frames.
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
    state.counters["frames"] = static_cast<double>(ms.size());
}

}  // namespace bench_scene
