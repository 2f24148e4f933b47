/*
 * Builds, widens and fills the polygons that the painters draw with. CapsuleShape makes a limb
 * outline, GrowShape pushes an outline outwards, and FillShape paints a polygon by turning the
 * rasterizer's spans and edge pixels into image calls. No state is kept between calls.
 */
#include "content/art/ShapeFill.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace content::art {

using ember::Color;
using ember::Image;
using ember::Vec2;

void FillShape(Image& img, const Shape& shape, Color c) {
    if (c.a == 0) return;
    RasterizeShape(
        shape, img.Width(), img.Height(),
        [&](int y, int x0, int x1) {
            img.FillRect(static_cast<float>(x0), static_cast<float>(y), static_cast<float>(x1 - x0),
                         1, c);
        },
        [&](int y, int x, float cover) {
            // Coverage scales the colour's own alpha, and the added 0.5 rounds to the nearest
            // step: alpha 200 at half cover gives 100.
            img.Blend(x, y, {c.r, c.g, c.b, static_cast<std::uint8_t>(cover * c.a + 0.5f)});
        });
}

Shape GrowShape(const Shape& shape, float d) {
    const std::size_t n = shape.size();
    if (n < 3) return shape;
    float area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = shape[i], b = shape[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    // The sign makes normals point outwards whichever way the outline is listed: on a clockwise
    // one the top edge (1, 0) gives (0, -1), which is up.
    const float side = area > 0 ? 1.0f : -1.0f;  // y is down: positive area turns clockwise
    auto normal = [&](Vec2 a, Vec2 b) {
        const Vec2 e = b - a;
        const float l = std::sqrt(e.x * e.x + e.y * e.y);
        if (l < 1e-5f) return Vec2{0, 0};
        return Vec2{e.y / l * side, -e.x / l * side};
    };
    Shape out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 prev = shape[(i + n - 1) % n], cur = shape[i], next = shape[(i + 1) % n];
        const Vec2 n1 = normal(prev, cur), n2 = normal(cur, next);
        Vec2 m = n1 + n2;
        const float ml = std::sqrt(m.x * m.x + m.y * m.y);
        if (ml < 1e-4f) {
            out.push_back(cur + n1 * d);
            continue;
        }
        m = m * (1 / ml);
        // A right-angled corner has a cosine of 0.71 and moves 1.41 d, so that both edges shift by
        // d; the 0.4 floor stops sharp corners at 2.5 d.
        const float cosHalf = std::max(0.4f, m.x * n1.x + m.y * n1.y);
        out.push_back(cur + m * (d / cosHalf));
    }
    return out;
}

Shape CapsuleShape(Vec2 a, Vec2 b, float ra, float rb) {
    Vec2 axis = b - a;
    const float len = std::sqrt(axis.x * axis.x + axis.y * axis.y);
    axis = len > 1e-4f ? axis * (1 / len) : Vec2{1, 0};
    const Vec2 side{-axis.y, axis.x};
    Shape s;
    // Arc steps scale with the radius so big joints stay round and small ones stay cheap.
    const int steps = std::clamp(static_cast<int>(std::max(ra, rb) * 0.9f), 4, 10);
    constexpr float kPi = 3.14159265f;
    s.reserve(static_cast<std::size_t>(2 * steps + 2));
    for (int i = 0; i <= steps; ++i) {  // around b, from one side to the other
        const float t = -kPi / 2 + kPi * i / steps;
        s.push_back(b + (axis * std::cos(t) + side * std::sin(t)) * rb);
    }
    // Starting on the side where the first arc ended keeps the outline from crossing itself;
    // closing the polygon supplies the second straight side.
    for (int i = 0; i <= steps; ++i) {  // around a
        const float t = kPi / 2 + kPi * i / steps;
        s.push_back(a + (axis * std::cos(t) + side * std::sin(t)) * ra);
    }
    return s;
}

}  // namespace content::art
