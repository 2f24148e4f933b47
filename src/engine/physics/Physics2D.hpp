#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"

namespace ember {

class World;
class Collider2D;

// One bit per physics layer (bit n = layer n).
using LayerMask = std::uint32_t;

// Scene queries against the world's PhysicsWorld. They see bodies where the last physics step
// left them: a transform moved by code is found at its new place after the next step.
namespace Physics2D {

inline constexpr LayerMask kAllLayers = 0xFFFFu;
constexpr LayerMask LayerBit(int layer) {
    return LayerMask{1} << layer;
}

// The first collider (triggers included) overlapping the circle on a layer in the mask, or
// nullptr. "First" is creation order, so the answer does not depend on the broad phase.
// Disabled colliders and inactive or dying objects are not found.
Collider2D* OverlapCircle(World& world, Vec2 centre, float radius, LayerMask mask);
// Every such collider, in creation order.
std::vector<Collider2D*> OverlapCircleAll(World& world, Vec2 centre, float radius, LayerMask mask);

}  // namespace Physics2D

}  // namespace ember
