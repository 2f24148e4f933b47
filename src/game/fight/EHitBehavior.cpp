/*
 * Clears EMoveBehavior::punching when the enemy leaves its hit state.
 */
#include "game/fight/EHitBehavior.hpp"

#include "game/fight/EMoveBehavior.hpp"

namespace ember::game {

void EHitBehavior::OnStateExit(Animator& /*animator*/) {
    EMoveBehavior::punching = false;
}

}  // namespace ember::game
