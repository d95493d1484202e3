// Rectangle packing for sprite sheets (maximal rectangles, best short side fit).
#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct PackRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct PackResult {
    int width = 0, height = 0;     // texture size
    std::vector<PackRect> places;  // same order as the input sizes; each the frame's pixels
    bool ok = false;
};

// Packs the sizes (w, h) with `padding` transparent pixels between frames and around the border.
// Tries texture widths up to maxSide and keeps the smallest area; deterministic for equal input.
PackResult packRects(const std::vector<PackRect>& sizes, int padding, int maxSide);

}  // namespace assetgen
