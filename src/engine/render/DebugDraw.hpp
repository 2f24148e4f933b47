#pragma once

#include "engine/core/Math.hpp"

namespace ember {

class World;

// Debug shapes drawn over the world for the current frame only, while the render system's
// debugDraw toggle is on (F3 in the window). Cheap to call when it is off.
namespace DebugDraw {
void WireCircle(World& world, Vec2 centre, float radius, Color color);
}  // namespace DebugDraw

}  // namespace ember
