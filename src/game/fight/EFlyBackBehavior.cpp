#include "game/fight/EFlyBackBehavior.hpp"

#include "game/fight/EMoveBehavior.hpp"

namespace ember::game {

void EFlyBackBehavior::OnStateEnter(Animator& /*animator*/) {
    EMoveBehavior::punching = false;
}

}  // namespace ember::game
