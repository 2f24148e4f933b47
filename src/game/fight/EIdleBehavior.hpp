#pragma once

#include "engine/anim/StateHook.hpp"

namespace ember::game {

// Idle state of the enemy: lets the enemy act once the countdown is over.
class EIdleBehavior : public ember::StateHook {
  public:
    void OnStateEnter(ember::Animator& animator) override;
    void OnStateUpdate(ember::Animator& animator) override;
};

}  // namespace ember::game
