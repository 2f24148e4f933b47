/*
 * Locks walking and has the hero fire the small shot as the animation state begins, so energy is
 * spent here, not at the key press.
 */
#include "game/fight/PSubAttack1Behavior.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "game/data/GameState.hpp"
#include "game/fight/Player.hpp"

namespace ember::game {

void PSubAttack1Behavior::OnStateEnter(Animator& animator) {
    FightState& fight = FightOf(animator.world());
    fight.lockMove = true;
    if (auto* p = animator.gameObject().GetComponent<Player>()) p->DoSubAttack1();
}

}  // namespace ember::game
