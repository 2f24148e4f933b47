#pragma once

#include "engine/anim/StateHook.hpp"

namespace ember::game {

// On entering the hero's idle state: every action, the walk and the hit reaction
// end here. During a fly-back the fly-back hook ends the state instead.
class PIdleBehavior : public StateHook {
  public:
    void OnStateEnter(Animator& animator) override;
};

}  // namespace ember::game
