/*
 * Ends the hero's fly-back as its last animation state is left: playerFlybackOver, cleared by
 * ReactToShot, turns true with the Idle state.
 */
#include "game/fight/PFlyBackBehavior.hpp"

#include "engine/anim/Animator.hpp"
#include "game/data/GameState.hpp"
#include "game/fight/Player.hpp"

namespace ember::game {

void PFlyBackBehavior::OnStateExit(Animator& animator) {
    FightState& fight = FightOf(animator.world());
    fight.playerFlybackOver = true;
    fight._pState = Character::State::Idle;
}

}  // namespace ember::game
