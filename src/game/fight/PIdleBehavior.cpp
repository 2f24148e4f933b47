#include "game/fight/PIdleBehavior.hpp"

#include "game/fight/Player.hpp"

namespace ember::game {

void PIdleBehavior::OnStateEnter(Animator& /*animator*/) {
    if (Player::playerFlybackOver) Player::_pState = Character::State::Idle;
}

}  // namespace ember::game
