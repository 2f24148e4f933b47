/*
 * Clears the shared punching flag on entering the thrown state, so EMoveBehavior can trigger a
 * punch again.
 */
#include "game/fight/EFlyBackBehavior.hpp"

#include "engine/anim/Animator.hpp"
#include "game/data/GameState.hpp"
#include "game/fight/EMoveBehavior.hpp"

namespace ember::game {

void EFlyBackBehavior::OnStateEnter(Animator& animator) {
    FightState& fight = FightOf(animator.world());
    fight.punching = false;
}

}  // namespace ember::game
