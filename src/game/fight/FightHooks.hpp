#pragma once

#include "engine/anim/AnimatorCatalog.hpp"

namespace ember::game {

// Everything the fighter controllers may name: both sides' state hooks and the animation
// events "PunchHit" and "StopFlyBack".
void RegisterFightHooks(AnimatorCatalog& catalog);

}  // namespace ember::game
