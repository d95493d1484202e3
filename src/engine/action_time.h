#pragma once
// Internal: the tolerance with which elapsed time reaches a duration.
namespace engine {
// Seconds. Frame times are floats; 15 steps of 1/60 s must finish a 0.25 s action.
inline constexpr double kActionTimeEpsilon = 1e-5;
}  // namespace engine
