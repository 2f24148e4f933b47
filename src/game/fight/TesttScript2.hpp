#pragma once

#include "game/fight/FacingRotation.hpp"

namespace ember::game {

// Turns its effect 25 degrees towards the side the hero faces.
class TesttScript2 : public FacingRotation {
  public:
    TesttScript2();
};

}  // namespace ember::game
