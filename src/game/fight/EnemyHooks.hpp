#pragma once

#include "engine/anim/AnimatorCatalog.hpp"

namespace ember::game {

// The enemy controller's state hooks and the animation events the enemy handles.
void RegisterEnemyHooks(AnimatorCatalog& catalog);

}  // namespace ember::game
