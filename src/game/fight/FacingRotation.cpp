#include "game/fight/FacingRotation.hpp"

#include "engine/core/Transform.hpp"
#include "game/fight/Enemy.hpp"
#include "game/fight/Player.hpp"

namespace ember::game {

void FacingRotation::Start() {
    const bool facingRight = fighter_ == Fighter::Hero ? Player::pFacingRight : Enemy::eFacingRight;
    rotation = Quat::FromEuler(0, facingRight ? angle_ : -angle_, 0);
    transform().SetRotation(rotation);
}

}  // namespace ember::game
