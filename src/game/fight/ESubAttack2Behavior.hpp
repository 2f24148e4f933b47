#pragma once

#include "engine/anim/StateHook.hpp"

namespace ember::game {

// Second special attack of the enemy: fires the shot on entering.
class ESubAttack2Behavior : public ember::StateHook {
  public:
    void OnStateEnter(ember::Animator& animator) override;
};

}  // namespace ember::game
