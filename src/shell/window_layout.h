#pragma once
#include <vector>

#include "engine/node.h"

// How the windows place their parts: stacks from the top down, rows of equal
// cells, pairs about a centre. Sizes are as drawn (engine::widthOf/heightOf,
// scale included); y grows upward, positions are centres.
namespace window_layout {

using engine::heightOf;
using engine::widthOf;

// The centre y of the next part of a stack: its top stands gap below the
// bottom of the previous part, centred at previousY.
float below(float previousY, float previousHeight, float gap, float nextHeight);

// Stacks the nodes from top down with equal gaps, so that together they
// fill room (the gap is 0 for a single node). Sets only their y.
void spreadDown(const std::vector<engine::Node*>& nodes, float top, float room);

// The centre x of cell i of a row of equal cells that starts at left.
float cellX(float left, float cellWidth, float gap, int i);

// The centre xs of two parts side by side about centreX, 2 x halfGap apart.
struct Pair {
    float left, right;
};
Pair pairAbout(float centreX, float halfGap, float leftWidth, float rightWidth);

}  // namespace window_layout
