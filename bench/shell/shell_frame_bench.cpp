// Frame cost of the interface shell drawn offscreen at 1280x720: the frame in
// which a window or a popup is built, and the frames of the footer's slide.
#include <benchmark/benchmark.h>

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/key_value_store.h"
#include "engine/scene.h"
#include "engine/sdl/backend.h"
#include "game/solitaire.h"
#include "platform/asset/asset_folder.h"
#include "platform/opensles/audio_output.h"
#include "shell/footer.h"
#include "shell/popup_type.h"
#include "sound/facade/dnsound_manager.h"

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameMs = 1000.0 / 60.0;
// The footer slides in 0.25 s: 15 frames, and one more to land.
constexpr int kSlideFrames = 16;

std::filesystem::path dataDir() {
    static std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("verdanell-shell-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

engine::sdl::Backend& backend() {
    static std::unique_ptr<engine::sdl::Backend> b = [] {
        engine::Files::setAssetsRoot(VERDANELL_ASSETS);
        engine::Files::setWritableDir(dataDir().string());
        engine::KeyValueStore::getInstance().open((dataDir() / "settings.json").string());
        engine::KeyValueStore::getInstance().setBool("StylePopup", true);
        engine::Clock::useVirtual(1767268800000.0);
        audio_out::OutputOptions output;
        output.sink = audio_out::SinkKind::Null;
        audio_out::setOutputOptions(output);
        DNSoundManager::setAssetManager(verdanell_asset_manager_create(VERDANELL_ASSETS));
        auto& director = engine::Director::getInstance();
        director.setWinSize({1280, 720});
        director.setContentScaleFactor(640.0f / 720.0f);
        engine::TextureCache::getInstance().setDecodeAhead(engine::sdl::decodeAhead);
        return engine::sdl::Backend::createOffscreen(1280, 720);
    }();
    return *b;
}

// A scene with a deal on the table, its first frames drawn.
Solitaire* table() {
    backend();
    auto scene = Solitaire::createScene();
    engine::Director::getInstance().runWithScene(scene);
    auto* game = static_cast<Solitaire*>(scene->getChildren().back().get());
    game->restartGame(false);
    for (int i = 0; i < 30; ++i) {
        engine::Clock::advance(kFrameMs);
        engine::Director::getInstance().step(static_cast<float>(kFrameMs / 1000));
        backend().render();
    }
    return game;
}

// One frame as the host runs it, with `before` done in it (the input that
// frame handles); returns its cost in ms.
double frame(const std::function<void()>& before = {}) {
    auto start = Clock::now();
    if (before) before();
    engine::Clock::advance(kFrameMs);
    engine::Director::getInstance().step(static_cast<float>(kFrameMs / 1000));
    backend().render();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void report(benchmark::State& state, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
    state.counters["frames"] = static_cast<double>(ms.size());
}

// Every popup type in turn, each built in the frame it is asked for.
void BM_PopupBuildFrame(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) {
        Solitaire* game = table();
        for (int type = 0; type < kPopupTypeCount; ++type) {
            ms.push_back(frame([&] { game->createYesNoPopup(type); }));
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

}  // namespace

BENCHMARK_MAIN();
