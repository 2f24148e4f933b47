#include "game/fight/EIdleBehavior.hpp"

#include "engine/anim/Animator.hpp"
#include "game/fight/EMoveBehavior.hpp"
#include "game/match/GameManager.hpp"

namespace ember::game {

void EIdleBehavior::OnStateEnter(Animator& animator) {
    if (GameManager::gameStart) return;
    EMoveBehavior::firstMove = true;
    animator.SetBool("move", true);
}

void EIdleBehavior::OnStateUpdate(Animator& animator) {
    // Catches the end of the countdown while the enemy already stands here.
    if (GameManager::gameStart || !GameManager::gameStarted) return;
    EMoveBehavior::firstMove = true;
    animator.SetBool("move", true);
    GameManager::gameStarted = false;
}

}  // namespace ember::game
