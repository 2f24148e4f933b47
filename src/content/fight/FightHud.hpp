#pragma once

#include "engine/core/World.hpp"

namespace ember::game {
class GameManager;
}

namespace content {

// The heads-up display of a fight, on the 1280x720 canvas under `root`: the fighters' names,
// their life bars (the hero's fills from the left, the enemy's from the right), the energy
// texts under the bars and the big countdown text in the middle. Wires the director's HUD
// references.
void BuildFightHud(ember::World& world, ember::GameObject& root,
                   ember::game::GameManager& director);

}  // namespace content
