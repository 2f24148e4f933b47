#pragma once

#include "engine/anim/StateHook.hpp"

namespace ember::game {

// On leaving the hero's plain ki-shot state.
class PKiShotBehavior : public StateHook {
  public:
    void OnStateExit(Animator& animator) override;
};

}  // namespace ember::game
