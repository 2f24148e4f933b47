/*
 * Forwards circle queries to the world's PhysicsWorld; a world without one gives nullptr or an
 * empty list, because GetSystem only looks the system up and a query never creates it.
 */
#include "engine/physics/Physics2D.hpp"

#include "engine/core/World.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace ember::Physics2D {

Collider2D* OverlapCircle(World& world, Vec2 centre, float radius, LayerMask mask) {
    const auto* physics = world.GetSystem<PhysicsWorld>();
    return physics ? physics->OverlapCircle(centre, radius, mask) : nullptr;
}

std::vector<Collider2D*> OverlapCircleAll(World& world, Vec2 centre, float radius, LayerMask mask) {
    const auto* physics = world.GetSystem<PhysicsWorld>();
    return physics ? physics->OverlapCircleAll(centre, radius, mask) : std::vector<Collider2D*>{};
}

}  // namespace ember::Physics2D
