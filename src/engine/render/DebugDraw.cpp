/*
 * Queues a wire circle on the world's RenderSystem; without that system, or with debugDraw off,
 * nothing is queued.
 */
#include "engine/render/DebugDraw.hpp"

#include "engine/core/World.hpp"
#include "engine/render/RenderSystem.hpp"

namespace ember::DebugDraw {

void WireCircle(World& world, Vec2 centre, float radius, Color color) {
    auto* system = world.GetSystem<RenderSystem>();
    if (!system || !system->debugDraw) return;
    system->QueueDebugCircle({centre, radius, color});
}

}  // namespace ember::DebugDraw
