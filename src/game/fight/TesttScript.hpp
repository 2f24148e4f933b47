#pragma once

#include "game/fight/FacingRotation.hpp"

namespace ember::game {

// Turns its effect 12 degrees towards the side the hero faces.
class TesttScript : public FacingRotation {
  public:
    TesttScript();
};

}  // namespace ember::game
