/*
 * Calls DoSubAttack1 once per entry into the state; an object without an Enemy component does
 * nothing.
 */
#include "game/fight/ESubAttack1Behavior.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "game/fight/Enemy.hpp"

namespace ember::game {

void ESubAttack1Behavior::OnStateEnter(Animator& animator) {
    if (auto* enemy = animator.gameObject().GetComponent<Enemy>()) enemy->DoSubAttack1();
}

}  // namespace ember::game
