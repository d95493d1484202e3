#pragma once
// Internal: the tolerance with which elapsed time reaches a duration.
namespace engine {
// Seconds. Frame times are floats; 15 steps of 1/60 s must finish a 0.25 s action.
inline constexpr double kActionTimeEpsilon = 1e-5;

// Seconds from `time` until a part that ends at `end` counts as finished.
inline double secondsUntilEnd(double time, double end) {
    const double left = end - kActionTimeEpsilon - time;
    return left > 0 ? left : 0;
}
}  // namespace engine
