/*
 * Supplies the small value types that positions, boxes, tints and transforms are computed with.
 * They are plain values that compare member by member. An Affine carries a Vec2 from one
 * coordinate space to another, and multiplying Affines chains such steps, with the right-hand
 * factor acting first.
 */
#pragma once
#include <cmath>
#include <cstdint>

// Points, sizes, rectangles, colours and 2D affine transforms. Engine
// coordinates are points with the origin at the bottom left and y up.
namespace engine {

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact float comparison: the same point reached by two different calculations can compare
    // unequal.
    constexpr bool operator==(const Vec2&) const = default;

    // hypot avoids the overflow that squaring large components by hand could cause.
    float length() const { return std::hypot(x, y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0, height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size&) const = default;
    // One side at or below zero is enough, so {10, 0} and a default Size are both empty.
    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
};

// Nothing normalises a negative size: with one, the max edge falls below the min edge and
// containsPoint fails.
struct Rect {
    // In data whose y runs down, such as glyph rectangles in a font page, this is the top-left
    // corner and getMinY() is the top edge.
    Vec2 origin;  // bottom-left corner
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    constexpr bool operator==(const Rect&) const = default;

    // Edges count as inside.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Negates the four ways of lying apart. Touching counts as meeting: x ranges 0..10 and 10..20
    // intersect.
    constexpr bool intersectsRect(const Rect& r) const {
        return !(r.getMinX() > getMaxX() || r.getMaxX() < getMinX() || r.getMinY() > getMaxY() ||
                 r.getMaxY() < getMinY());
    }
};

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;

    static const Color3B WHITE;
    static const Color3B BLACK;
};
// Defined outside the struct because Color3B is still incomplete inside its own body; inline lets
// many sources include the header.
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

// x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    // (a, b) is where the x unit vector lands and (c, d) where the y unit vector lands; the
    // defaults change nothing.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine identity() { return {}; }
    static constexpr Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr Affine scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Clockwise by degrees (y up), as node rotations are.
    static Affine rotationClockwise(float degrees);

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Directions: no translation.
    constexpr Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // (this * o)(p) = this(o(p)).
    constexpr Affine operator*(const Affine& o) const {
        // Order matters: translation(10, 0) * scaling(2, 2) takes (1, 0) to (12, 0), while the
        // factors swapped give (22, 0). The last two entries are this transform applied to o's
        // translation.
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // Identity when the transform is singular (a zero scale).
    Affine inverse() const;
    // Axis-aligned box around the transformed rectangle.
    Rect applyRect(const Rect& r) const;
    constexpr bool operator==(const Affine&) const = default;
};

}  // namespace engine
