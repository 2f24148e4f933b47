#include "game/fight/PKiShotBehavior.hpp"

#include "game/fight/Player.hpp"

namespace ember::game {

void PKiShotBehavior::OnStateExit(Animator& /*animator*/) {
    Player::lockMove = true;
}

}  // namespace ember::game
