#pragma once

#include "engine/anim/StateHook.hpp"

namespace ember::game {

// Charge state of the enemy: charges until full or until the hero attacks.
class EChargeBehavior : public ember::StateHook {
  public:
    void OnStateEnter(ember::Animator& animator) override;
    void OnStateUpdate(ember::Animator& animator) override;
    void OnStateExit(ember::Animator& animator) override;
};

}  // namespace ember::game
