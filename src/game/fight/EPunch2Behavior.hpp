#pragma once

#include "engine/anim/StateHook.hpp"
#include "engine/core/Handle.hpp"

namespace ember::game {

// Second punch of the enemy's combo: breaks the combo off when the hero has stepped out of reach.
class EPunch2Behavior : public ember::StateHook {
  public:
    ember::ObjectRef player;

    void OnStateEnter(ember::Animator& animator) override;
    void OnStateUpdate(ember::Animator& animator) override;
};

}  // namespace ember::game
