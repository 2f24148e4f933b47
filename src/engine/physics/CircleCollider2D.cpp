/*
 * Scales a circle into its object's frame: radius 0.5 at scale (-2, 1) becomes 1, and the offset's
 * x is mirrored.
 */
#include "engine/physics/CircleCollider2D.hpp"

#include <algorithm>
#include <cmath>

namespace ember {

namespace {
constexpr float kMinRadius = 0.005f;
}  // namespace

Collider2D::Shape CircleCollider2D::LocalShape(Vec2 scale) const {
    Shape s;
    s.circle = true;
    s.centre = {offset.x * scale.x, offset.y * scale.y};
    s.radius =
        std::max(kMinRadius, std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.y)));
    return s;
}

}  // namespace ember
