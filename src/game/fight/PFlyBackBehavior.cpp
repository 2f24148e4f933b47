#include "game/fight/PFlyBackBehavior.hpp"

#include "game/fight/Player.hpp"

namespace ember::game {

void PFlyBackBehavior::OnStateExit(Animator& /*animator*/) {
    Player::playerFlybackOver = true;
    Player::_pState = Character::State::Idle;
}

}  // namespace ember::game
