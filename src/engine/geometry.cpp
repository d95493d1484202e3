/*
 * Builds a clockwise rotation, inverts a transform and boxes a transformed rectangle.
 */
#include "engine/geometry.h"

#include <algorithm>
#include <numbers>

namespace engine {

Affine Affine::rotationClockwise(float degrees) {
    const double rad = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const auto c = static_cast<float>(std::cos(rad));
    const auto s = static_cast<float>(std::sin(rad));
    // Clockwise with y up: (1, 0) goes to (cos, -sin).
    return {c, -s, s, c, 0, 0};
}

Affine Affine::inverse() const {
    const float det = a * d - b * c;
    if (det == 0) return identity();
    const float id = 1.0f / det;
    // The linear part has to be in r first, because the new translation is the old one sent
    // through it and negated: scale 2 with tx 10 gives a = 0.5 and tx = -5.
    Affine r{d * id, -b * id, -c * id, a * id, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Rect Affine::applyRect(const Rect& r) const {
    const Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                       apply({r.getMaxX(), r.getMaxY()}), apply({r.getMinX(), r.getMaxY()})};
    // Rotation can make any corner the extreme one, so all four are compared.
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
