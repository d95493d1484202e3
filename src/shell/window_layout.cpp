/*
 * Turns sizes and gaps into centre positions; only spreadDown moves nodes, so their scale must be
 * set before it.
 */
#include "shell/window_layout.h"

namespace window_layout {

float below(float previousY, float previousHeight, float gap, float nextHeight) {
    return previousY - (gap + previousHeight * 0.5f) - nextHeight * 0.5f;
}

void spreadDown(const std::vector<engine::Node*>& nodes, float top, float room) {
    float total = 0;
    for (engine::Node* n : nodes) total += heightOf(n);
    // Heights 20 and 30 in room 100 give a gap of 50; too little room makes it negative and
    // neighbours overlap.
    const float gap = nodes.size() > 1 ? (room - total) / static_cast<float>(nodes.size() - 1) : 0;
    for (engine::Node* n : nodes) {
        n->setPositionY(top - heightOf(n) / 2);
        top -= heightOf(n) + gap;
    }
}

float cellX(float left, float cellWidth, float gap, int i) {
    return left + cellWidth / 2 + static_cast<float>(i) * (cellWidth + gap);
}

Pair pairAbout(float centreX, float halfGap, float leftWidth, float rightWidth) {
    // centreX is the middle of the gap, so unequal widths leave the pair off-centre.
    return {centreX - halfGap - leftWidth / 2, centreX + halfGap + rightWidth / 2};
}

}  // namespace window_layout
