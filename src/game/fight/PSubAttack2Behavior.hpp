#pragma once

#include "engine/anim/StateHook.hpp"

namespace ember::game {

// On entering the hero's sub-attack-2 state: the big shot leaves and the energy is paid.
class PSubAttack2Behavior : public StateHook {
  public:
    void OnStateEnter(Animator& animator) override;
};

}  // namespace ember::game
