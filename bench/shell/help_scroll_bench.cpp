// Frame cost of the help window's longest view, drawn offscreen at 1280x720:
// the frames that build the open-source notices (a few ms of lines each), then the
// frames of a scroll by mouse wheel from their first line to their last.
#include <benchmark/benchmark.h>

#include "headless_scene.h"

#include "engine/clock.h"
#include "engine/director.h"
#include "game/solitaire.h"
#include "shell/help_menu.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace {

using bench_scene::frame;
using bench_scene::newScene;
using bench_scene::report;

// Three wheel steps of 40 points a frame: a quick spin of the wheel.
constexpr float kScrollPerFrame = 120;

// A paused deal with the help window open on the notices, their build begun.
HelpMenu* openNotices() {
    Solitaire* game = newScene();
    game->restartGame(false);
    game->pause();
    game->switchState(WindowOwner::kHelp, false);
    for (int i = 0; i < 30; ++i) frame();
    auto* help = dynamic_cast<HelpMenu*>(game->getOpenWindow());
    help->switchMode(HelpMenu::kHelpNotices);
    return help;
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
