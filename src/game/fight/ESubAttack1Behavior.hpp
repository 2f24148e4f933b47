#pragma once

#include "engine/anim/StateHook.hpp"

namespace ember::game {

// First special attack of the enemy: fires the shot on entering.
class ESubAttack1Behavior : public ember::StateHook {
  public:
    void OnStateEnter(ember::Animator& animator) override;
};

}  // namespace ember::game
