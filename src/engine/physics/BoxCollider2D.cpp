#include "engine/physics/BoxCollider2D.hpp"

#include <algorithm>
#include <cmath>

namespace ember {

namespace {
// Box2D needs a box with some area; a zero scale must not produce a degenerate polygon.
constexpr float kMinHalfExtent = 0.005f;
}  // namespace

Collider2D::Shape BoxCollider2D::LocalShape(Vec2 scale) const {
    Shape s;
    s.centre = {offset.x * scale.x, offset.y * scale.y};
    s.halfSize = {std::max(kMinHalfExtent, 0.5f * std::abs(size.x * scale.x)),
                  std::max(kMinHalfExtent, 0.5f * std::abs(size.y * scale.y))};
    return s;
}

}  // namespace ember
