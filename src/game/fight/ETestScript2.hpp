#pragma once

#include "game/fight/FacingRotation.hpp"

namespace ember::game {

// Turns its effect 25 degrees towards the side the enemy faces.
class ETestScript2 : public FacingRotation {
  public:
    ETestScript2();
};

}  // namespace ember::game
