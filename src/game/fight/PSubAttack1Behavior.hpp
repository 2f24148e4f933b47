#pragma once

#include "engine/anim/StateHook.hpp"

namespace ember::game {

// On entering the hero's sub-attack-1 state: the shot leaves and the energy is paid.
class PSubAttack1Behavior : public StateHook {
  public:
    void OnStateEnter(Animator& animator) override;
};

}  // namespace ember::game
