#pragma once

#include "engine/anim/StateHook.hpp"

namespace ember::game {

// Block state of the enemy. The block is normally broken by the hero shot it waits for; when that
// shot never arrives (it was destroyed in a clash, or left the stage) the block is dropped as soon
// as no hero shot is in flight, so the enemy does not stand guard for the rest of the fight.
class EBlockBehavior : public ember::StateHook {
  public:
    void OnStateUpdate(ember::Animator& animator) override;
};

}  // namespace ember::game
