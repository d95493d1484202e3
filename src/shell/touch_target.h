#pragma once
#include <algorithm>

// The least a fingertip hits reliably: the short side of every button,
// toggle and check-box row, in screen pixels (one point is one pixel).
inline constexpr float kMinTouchSide = 44;

// A button side grown to the least a finger hits.
inline float touchSide(float side) { return std::max(side, kMinTouchSide); }
