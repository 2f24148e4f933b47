#pragma once

#include "engine/anim/StateHook.hpp"

namespace ember::game {

// On leaving the last state of the hero's fly-back (getting up): the hero is free again.
class PFlyBackBehavior : public StateHook {
  public:
    void OnStateExit(Animator& animator) override;
};

}  // namespace ember::game
