#pragma once

#include "engine/anim/StateHook.hpp"

namespace ember::game {

// Fly-back (thrown) state of the enemy. Being thrown ends a punch combo that was running, which
// would otherwise keep the enemy from ever punching again.
class EFlyBackBehavior : public ember::StateHook {
  public:
    void OnStateEnter(ember::Animator& animator) override;
};

}  // namespace ember::game
