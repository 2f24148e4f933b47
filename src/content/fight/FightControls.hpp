#pragma once

#include "content/fight/ControlLayout.hpp"
#include "engine/core/World.hpp"

namespace ember {
class UiButton;
}
namespace ember::game {
class GameManager;
}

namespace content {

// The hero's on-screen controls under `root`, where the player's saved layout puts them (by
// default laid out for thumbs on a landscape phone: move left and right at the bottom left;
// punch in the bottom-right corner with block, special 1, special 2, charge and teleport on an
// arc around it; a pause button at the top; see ControlLayout). Each control
// calls the director's forwarder of the same name on press (and its Up/Cancel partner on
// release). The arrow keys, A/D and a game controller hold the same buttons. Wires the
// director's teleport button and its timer text.
void BuildFightControls(ember::World& world, ember::GameObject& root,
                        ember::game::GameManager& director);

// One control as the fight shows it, without an action: the fight and the layout editor both
// build their buttons with it, so the editor shows exactly what the fight will.
ember::UiButton& AddControlButton(ember::World& world, ember::GameObject& root,
                                  FightControl control, const ControlLayout& layout);
// Moves, resizes and recolours a button made by AddControlButton to the layout. The icon is
// painted again at its new size only when asked (once a resize ends), not at every step.
void RestyleControlButton(ember::UiButton& button, FightControl control,
                          const ControlLayout& layout, bool repaintIcon);

}  // namespace content
