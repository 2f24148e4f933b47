#pragma once

#include "engine/core/World.hpp"

namespace ember::game {
class GameManager;
}

namespace content {

// The hidden panels of the fight scene, drawn over the HUD: the dimming overlay, the four
// result boxes with their texts and back controls, the pause box and the loading panel with
// its progress bar. Simple boxes for now; their controls are not bound yet. Wires the
// director's references to all of them.
void BuildFightPanels(ember::World& world, ember::game::GameManager& director);

}  // namespace content
