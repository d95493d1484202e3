#pragma once
#include <limits>

namespace engine {

// The answer of the "seconds until ..." questions the frame loop asks (the
// director, the scheduler, actions, nodes) when nothing is due: only an input
// can change the screen. 0 means the next frame.
inline constexpr double kNoDeadline = std::numeric_limits<double>::infinity();

}  // namespace engine
