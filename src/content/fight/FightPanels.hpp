#pragma once

#include "engine/core/World.hpp"

namespace ember::game {
class GameManager;
}

namespace content {

// The hidden panels of the fight scene, drawn over the HUD: the dimming overlay, the four
// result boxes with their texts and controls, the pause box and the loading panel with its
// progress bar. Wires the director's references to all of them and binds their controls to
// the director's operations.
void BuildFightPanels(ember::World& world, ember::game::GameManager& director);

}  // namespace content
