#pragma once

#include "engine/core/World.hpp"

namespace ember::game {
class GameManager;
}

namespace content {

// The hero's on-screen controls under `root`, laid out for thumbs on a landscape phone: move
// left and right at the bottom left; punch in the bottom-right corner with block, special 1,
// special 2, charge and teleport on an arc around it; a pause button at the top. Each control
// calls the director's forwarder of the same name on press (and its Up/Cancel partner on
// release). The arrow keys, A/D and a game controller hold the same buttons. Wires the
// director's teleport button and its timer text.
void BuildFightControls(ember::World& world, ember::GameObject& root,
                        ember::game::GameManager& director);

}  // namespace content
