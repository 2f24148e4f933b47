#pragma once

#include "engine/anim/AnimatorCatalog.hpp"

namespace ember::game {

// The hero controller's state hooks and the animation events the hero handles.
void RegisterHeroHooks(AnimatorCatalog& catalog);

}  // namespace ember::game
