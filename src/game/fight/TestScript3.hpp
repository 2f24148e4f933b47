#pragma once

#include "game/fight/FacingRotation.hpp"

namespace ember::game {

// Turns its effect 100 degrees towards the side the hero faces.
class TestScript3 : public FacingRotation {
  public:
    TestScript3();
};

}  // namespace ember::game
