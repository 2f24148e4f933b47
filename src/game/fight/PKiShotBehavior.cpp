/*
 * Locks walking as the state ends; Player::Move lifts the lock once horizontal input is zero.
 */
#include "game/fight/PKiShotBehavior.hpp"

#include "engine/anim/Animator.hpp"
#include "game/data/GameState.hpp"
#include "game/fight/Player.hpp"

namespace ember::game {

void PKiShotBehavior::OnStateExit(Animator& animator) {
    FightState& fight = FightOf(animator.world());
    fight.lockMove = true;
}

}  // namespace ember::game
