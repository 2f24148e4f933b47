#pragma once

#include "game/fight/FacingRotation.hpp"

namespace ember::game {

// Turns its effect 12 degrees towards the side the enemy faces.
class ETestScript : public FacingRotation {
  public:
    ETestScript();
};

}  // namespace ember::game
