#pragma once

#include "game/fight/FacingRotation.hpp"

namespace ember::game {

// Turns its effect 70 degrees towards the side the hero faces.
class TestScript4 : public FacingRotation {
  public:
    TestScript4();
};

}  // namespace ember::game
