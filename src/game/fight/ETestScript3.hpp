#pragma once

#include "game/fight/FacingRotation.hpp"

namespace ember::game {

// Turns its effect 100 degrees towards the side the enemy faces.
class ETestScript3 : public FacingRotation {
  public:
    ETestScript3();
};

}  // namespace ember::game
