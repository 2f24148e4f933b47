/*
 * Runs the enemy's charging for as long as the animator stays in the charge state. Entering starts
 * it on the Enemy component, the update only clears the charge parameter, and leaving stops it, so
 * an exit for another reason also ends the charging.
 */
#include "game/fight/EChargeBehavior.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "game/data/GameNames.hpp"
#include "game/data/GameState.hpp"
#include "game/fight/Enemy.hpp"
#include "game/fight/Player.hpp"

namespace ember::game {

void EChargeBehavior::OnStateEnter(Animator& animator) {
    if (auto* enemy = animator.gameObject().GetComponent<Enemy>()) enemy->StartCharge();
}

void EChargeBehavior::OnStateUpdate(Animator& animator) {
    FightState& fight = FightOf(animator.world());
    using State = Character::State;
    const State hero = fight._pState;
    // Energy has to land on exactly 100 to count as full; a hero in SubAttack3 does not interrupt.
    if (fight.eEnergy == 100 || hero == State::Attack || hero == State::SubAttack1 ||
        hero == State::SubAttack2)
        animator.SetBool(params::kCharge, false);
}

void EChargeBehavior::OnStateExit(Animator& animator) {
    if (auto* enemy = animator.gameObject().GetComponent<Enemy>()) enemy->StopCharge();
}

}  // namespace ember::game
