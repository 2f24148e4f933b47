/*
 * Sends the enemy from idle into its move state once gameStart is down. Entry covers an enemy that
 * becomes idle after that point, and the update covers one already waiting. Both raise firstMove,
 * which EMoveBehavior consumes on its next decision.
 */
#include "game/fight/EIdleBehavior.hpp"

#include "engine/anim/Animator.hpp"
#include "game/data/GameNames.hpp"
#include "game/data/GameState.hpp"
#include "game/fight/EMoveBehavior.hpp"
#include "game/match/GameManager.hpp"

namespace ember::game {

void EIdleBehavior::OnStateEnter(Animator& animator) {
    FightState& fight = FightOf(animator.world());
    if (fight.gameStart) return;
    fight.firstMove = true;
    animator.SetBool(params::kMove, true);
}

void EIdleBehavior::OnStateUpdate(Animator& animator) {
    FightState& fight = FightOf(animator.world());
    // Catches the end of the countdown while the enemy already stands here.
    if (fight.gameStart || !fight.gameStarted) return;
    fight.firstMove = true;
    animator.SetBool(params::kMove, true);
    // Used once: left set, it would raise firstMove again on every idle frame.
    fight.gameStarted = false;
}

}  // namespace ember::game
