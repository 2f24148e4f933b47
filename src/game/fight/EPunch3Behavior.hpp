#pragma once

#include "engine/anim/StateHook.hpp"

namespace ember::game {

// Third punch of the enemy's combo: the combo is over when it ends.
class EPunch3Behavior : public ember::StateHook {
  public:
    void OnStateExit(ember::Animator& animator) override;
};

}  // namespace ember::game
