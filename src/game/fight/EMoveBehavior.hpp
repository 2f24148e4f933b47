#pragma once

#include "engine/anim/StateHook.hpp"
#include "engine/core/Handle.hpp"

namespace ember::game {

// The enemy's brain: the state hook of the enemy controller's move state. Entering the state
// makes the move decision; each frame inside carries it out.
class EMoveBehavior : public StateHook {
  public:
    ObjectRef player;
    ComponentRef<Animator> pAnimator;
    float speed = 5;  // controller value
    float rand = 0;
    bool doPHitCDown = false;
    float pHitCoolDown = 0;
    float startPHitCoolDown = 0.7f;
    float blockRand = 0;

    EMoveBehavior() = default;
    explicit EMoveBehavior(float controllerSpeed) : speed(controllerSpeed) {}

    void OnStateEnter(Animator& animator) override;
    void OnStateUpdate(Animator& animator) override;
    void OnStateExit(Animator& animator) override;
};

}  // namespace ember::game
