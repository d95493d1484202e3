/*
 * Arranges rectangles on one sheet, trying a range of sheet widths and keeping the smallest result
 * that fits. packRects fixes the order once, longest side first, and tryWidth feeds that order
 * into a fresh MaxRects for each width. MaxRects keeps the free space as rectangles that may
 * overlap, so it must split and prune them after an insertion before the next one.
 */
#include "packer.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace assetgen {

namespace {

class MaxRects {
public:
    MaxRects(int w, int h) { free_.push_back({0, 0, w, h}); }

    // Picks the free rectangle that leaves the least room on its tighter axis, then on the looser
    // one. A 30x40 piece leaves 20 and 60 in a 50x100 hole but 5 and 30 in a 35x70 hole, so it
    // takes the second. out is written only on success.
    bool insert(int w, int h, PackRect& out) {
        int bestShort = INT_MAX, bestLong = INT_MAX;
        PackRect best;
        for (const auto& f : free_) {
            if (w > f.w || h > f.h) continue;
            const int dw = f.w - w, dh = f.h - h;
            const int s = std::min(dw, dh), l = std::max(dw, dh);
            // Prefer the top-left-most place on ties so the sheet stays compact at the top.
            if (s < bestShort || (s == bestShort && l < bestLong) ||
                (s == bestShort && l == bestLong && (f.y < best.y || (f.y == best.y && f.x < best.x)))) {
                bestShort = s;
                bestLong = l;
                best = {f.x, f.y, w, h};
            }
        }
        if (bestShort == INT_MAX) return false;
        place(best);
        out = best;
        return true;
    }

private:
    // Cutting 30x40 from the top left of a free 100x100 leaves 70x100 on the right and 100x60
    // below, which share a 70x60 area. That overlap is why every free rectangle the piece touches
    // is split, not just the chosen one.
    void place(const PackRect& used) {
        std::vector<PackRect> next;
        for (const auto& f : free_) {
            if (used.x >= f.x + f.w || used.x + used.w <= f.x || used.y >= f.y + f.h ||
                used.y + used.h <= f.y) {
                next.push_back(f);
                continue;
            }
            if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.h});
            if (used.x + used.w < f.x + f.w)
                next.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
            if (used.y > f.y) next.push_back({f.x, f.y, f.w, used.y - f.y});
            if (used.y + used.h < f.y + f.h)
                next.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
        }
        // Drop rectangles contained in others.
        std::vector<PackRect> pruned;
        for (size_t i = 0; i < next.size(); ++i) {
            bool contained = false;
            for (size_t j = 0; j < next.size() && !contained; ++j) {
                if (i == j) continue;
                const auto &a = next[i], &b = next[j];
                const bool inside =
                    a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
                // Of two equal rectangles keep the first.
                const bool equal = a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
                contained = inside && (!equal || j < i);
            }
            if (!contained) pruned.push_back(next[i]);
        }
        free_ = std::move(pruned);
    }

    std::vector<PackRect> free_;
};

PackResult tryWidth(const std::vector<PackRect>& sizes, const std::vector<size_t>& order, int width,
                    int padding, int maxSide) {
    PackResult r;
    r.places.resize(sizes.size());
    // Each piece carries padding on its left and top; the bin gives up one more for the far
    // border. With width 64 and padding 2 the bin is 62 wide, and a 60-wide frame covers x 2 to
    // 62.
    MaxRects bins(width - padding, maxSide - padding);
    int height = 0;
    for (size_t i : order) {
        PackRect at;
        if (!bins.insert(sizes[i].w + padding, sizes[i].h + padding, at)) return r;
        r.places[i] = {at.x + padding, at.y + padding, sizes[i].w, sizes[i].h};
        height = std::max(height, at.y + at.h + padding);
    }
    r.width = width;
    // Rounding up to a multiple of 4 (201 becomes 204) can pass maxSide, so the limit is tested
    // afterwards.
    r.height = (height + 3) / 4 * 4;
    r.ok = r.height <= maxSide;
    return r;
}

}  // namespace

PackResult packRects(const std::vector<PackRect>& sizes, int padding, int maxSide) {
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int ma = std::max(sizes[a].w, sizes[a].h), mb = std::max(sizes[b].w, sizes[b].h);
        if (ma != mb) return ma > mb;
        return sizes[a].w * sizes[a].h > sizes[b].w * sizes[b].h;
    });
    int widest = 0;
    long area = 0;
    for (const auto& s : sizes) {
        widest = std::max(widest, s.w + 2 * padding);
        area += long(s.w + padding) * (s.h + padding);
    }
    PackResult best;
    // Starts at the first multiple of 64 that holds the widest frame with both borders: 130 gives
    // 192.
    for (int width = std::max(64, (widest + 63) / 64 * 64); width <= maxSide; width += 64) {
        if (long(width) * maxSide < area) continue;
        PackResult r = tryWidth(sizes, order, width, padding, maxSide);
        if (!r.ok) continue;
        const long a = long(r.width) * r.height, b = long(best.width) * best.height;
        // best starts with area 0, so without the ok test no result could ever replace it.
        if (!best.ok || a < b ||
            (a == b && std::abs(r.width - r.height) < std::abs(best.width - best.height)))
            best = std::move(r);
    }
    return best;
}

}  // namespace assetgen
