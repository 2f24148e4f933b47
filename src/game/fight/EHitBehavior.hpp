#pragma once

#include "engine/anim/StateHook.hpp"

namespace ember::game {

// Hit reaction of the enemy: a punch breaks any combo that was running.
class EHitBehavior : public ember::StateHook {
  public:
    void OnStateExit(ember::Animator& animator) override;
};

}  // namespace ember::game
