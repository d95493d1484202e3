#pragma once
// The real game scene drawn offscreen at 1280x720 as the host runs it, for
// the frame benchmarks: set up once (assets, a data folder of its own, the
// virtual clock, a silent sound output), then frame by frame.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "engine/sdl/backend.h"

class Solitaire;

namespace bench_scene {

inline constexpr double kFrameMs = 1000.0 / 60.0;

engine::sdl::Backend& backend();
// A new game scene, running (the home screen, or the stored game paused).
Solitaire* newScene();
// One frame, with `before` done in it (the input that frame handles); its cost in ms.
double frame(const std::function<void()>& before = {});
// Median and worst of the frames, as counters.
void report(benchmark::State& state, std::vector<double> ms);

}  // namespace bench_scene
