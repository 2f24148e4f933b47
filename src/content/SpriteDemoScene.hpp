#pragma once

#include "engine/core/World.hpp"

namespace content {

// The world side of the engine on one screen, for looking at it by eye: a painted stage,
// fighters cycling through their poses (one mirrored and tinted), a charge aura, run dust, a
// flying shot with its trail and a repeating explosion, under a small HUD of widgets.
void BuildSpriteDemoScene(ember::World& world);

}  // namespace content
