/*
 * Clears EMoveBehavior::punching whenever the third punch state is left.
 */
#include "game/fight/EPunch3Behavior.hpp"

#include "game/fight/EMoveBehavior.hpp"

namespace ember::game {

void EPunch3Behavior::OnStateExit(Animator& /*animator*/) {
    EMoveBehavior::punching = false;
}

}  // namespace ember::game
