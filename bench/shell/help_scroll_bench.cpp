// Frame cost of the help window's longest view, drawn offscreen at 1280x720:
// the frames that build the open-source notices one line each, then the
// frames of a scroll by mouse wheel from their first line to their last.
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
#include "shell/help_menu.h"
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
// Three wheel steps of 40 points a frame: a quick spin of the wheel.
constexpr float kScrollPerFrame = 120;

engine::sdl::Backend& backend() {
    static std::unique_ptr<engine::sdl::Backend> b = [] {
        const auto dir =
            std::filesystem::temp_directory_path() / ("verdanell-help-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::Files::setAssetsRoot(VERDANELL_ASSETS);
        engine::Files::setWritableDir(dir.string());
        engine::KeyValueStore::getInstance().open((dir / "settings.json").string());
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

// One frame as the host runs it, with `before` done in it; its cost in ms.
double frame(const std::function<void()>& before = {}) {
    auto start = Clock::now();
    if (before) before();
    engine::Clock::advance(kFrameMs);
    engine::Director::getInstance().step(static_cast<float>(kFrameMs / 1000));
    backend().render();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A paused deal with the help window open on the notices, their build begun.
HelpMenu* openNotices() {
    backend();
    auto scene = Solitaire::createScene();
    engine::Director::getInstance().runWithScene(scene);
    auto* game = static_cast<Solitaire*>(scene->getChildren().back().get());
    game->restartGame(false);
    game->pause();
    game->switchState(WindowOwner::kHelp, false);
    for (int i = 0; i < 30; ++i) frame();
    auto* help = dynamic_cast<HelpMenu*>(game->getOpenWindow());
    help->switchMode(HelpMenu::kHelpNotices);
    return help;
}

void report(benchmark::State& state, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
    state.counters["frames"] = static_cast<double>(ms.size());
}

void BM_NoticesBuildFrames(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) {
        HelpMenu* help = openNotices();
        while (help->isBuilding()) ms.push_back(frame());
    }
    report(state, std::move(ms));
}
BENCHMARK(BM_NoticesBuildFrames)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_NoticesWheelScrollFrames(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) {
        HelpMenu* help = openNotices();
        while (help->isBuilding()) frame();
        engine::ScrollView* view = help->getScrollView();
        const engine::Vec2 inside = view->convertToWorldSpace({view->getContentSize().width / 2, 10});
        auto& touches = engine::Director::getInstance().getEventDispatcher();
        while (view->getContentOffset().y < view->getMaxOffsetY())
            ms.push_back(frame([&] { touches.scroll(inside, kScrollPerFrame); }));
    }
    report(state, std::move(ms));
}
BENCHMARK(BM_NoticesWheelScrollFrames)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
