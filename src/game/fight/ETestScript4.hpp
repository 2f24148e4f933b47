#pragma once

#include "game/fight/FacingRotation.hpp"

namespace ember::game {

// Turns its effect 70 degrees towards the side the enemy faces.
class ETestScript4 : public FacingRotation {
  public:
    ETestScript4();
};

}  // namespace ember::game
