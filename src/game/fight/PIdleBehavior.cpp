/*
 * Returns the hero to Idle as the idle animation begins, but leaves the state alone while
 * playerFlybackOver is false.
 */
#include "game/fight/PIdleBehavior.hpp"

#include "engine/anim/Animator.hpp"
#include "game/data/GameState.hpp"
#include "game/fight/Player.hpp"

namespace ember::game {

void PIdleBehavior::OnStateEnter(Animator& animator) {
    FightState& fight = FightOf(animator.world());
    if (fight.playerFlybackOver) fight._pState = Character::State::Idle;
}

}  // namespace ember::game
