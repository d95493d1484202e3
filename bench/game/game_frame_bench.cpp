// Frame cost of the real game scene drawn offscreen at 1280x720: the victory
// animation, a drag, and the start of a restored game.
#include <benchmark/benchmark.h>

#include "headless_scene.h"

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "game/saved_game.h"
#include "game/solitaire.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using bench_scene::backend;
using bench_scene::frame;
using bench_scene::newScene;
using bench_scene::report;

using Clock = std::chrono::steady_clock;

SavedGame openTable() {
    SavedGame game;
    for (int suit = 0; suit < 4; ++suit)
        for (int number = 13; number >= 1; --number)
            game.columns[suit].push_back({suit * 13 + number - 1, true});
    for (int i = 0; i < 52; ++i) game.dealRecord[i] = i;
    return game;
}

void play(Solitaire* game, const SavedGame& table) {
    game->switchState(Solitaire::kGame, true);
    game->restoreGame(table);
    game->placeCards(false);
    game->setFirstMove(true);
}

void BM_VictoryAnimation(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) {
        Solitaire* game = newScene();
        play(game, openTable());
        game->setAutoWinMode(3);
        while (game->getCurrState() != Solitaire::kVictory) frame();
        while (game->getCurrState() == Solitaire::kVictory) ms.push_back(frame());
    }
    report(state, std::move(ms));
}
BENCHMARK(BM_VictoryAnimation)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DragARun(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) {
        Solitaire* game = newScene();
        game->restartGame(false);
        for (int i = 0; i < 30; ++i) frame();
        // The top card of the last column, dragged in a circle for two seconds.
        Card* card = game->getColumn(6).back();
        auto& touches = engine::Director::getInstance().getEventDispatcher();
        engine::Vec2 at = card->getPosition();
        touches.touchBegan(at);
        for (int i = 0; i < 120; ++i) {
            float a = static_cast<float>(i) / 120.0f * 6.2832f;
            touches.touchMoved(at + engine::Vec2(300 * std::cos(a) - 300, 200 * std::sin(a)));
            ms.push_back(frame());
        }
        touches.touchEnded(at);
    }
    report(state, std::move(ms));
}
BENCHMARK(BM_DragARun)->Unit(benchmark::kMillisecond)->Iterations(5);

// From creating the scene (which restores the saved game, paused) to its first drawn
// frame, with the sound engine already running (its first start is the host's).
void BM_RestoredGameToFirstFrame(benchmark::State& state) {
    {
        Solitaire* game = newScene();
        game->restartGame(false);
        game->saveGame();
    }
    for (auto _ : state) {
        // Nothing of the last scene left: its textures are decoded again, as at a real start.
        engine::Director::getInstance().end();
        auto start = Clock::now();
        Solitaire* game = newScene();
        backend().render(true);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (game->getCurrState() != Solitaire::kPause) state.SkipWithError("the saved game was not restored");
    }
}
BENCHMARK(BM_RestoredGameToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
