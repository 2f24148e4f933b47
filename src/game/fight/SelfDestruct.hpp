#pragma once

#include "engine/core/Component.hpp"

namespace ember::game {

// Removes an effect after selfdestruct_in seconds (0: never by time), and at once in any frame
// in which the fight is over.
class SelfDestruct : public ember::Component {
  public:
    float selfdestruct_in = 4;

    void Start() override;
    void Update() override;
};

}  // namespace ember::game
