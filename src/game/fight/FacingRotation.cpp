#include "game/fight/FacingRotation.hpp"

#include "engine/core/Transform.hpp"
#include "game/data/GameState.hpp"
#include "game/fight/Enemy.hpp"
#include "game/fight/Player.hpp"

namespace ember::game {

void FacingRotation::Start() {
    FightState& fight = FightOf(world());
    const bool facingRight = fighter_ == Fighter::Hero ? fight.pFacingRight : fight.eFacingRight;
    rotation = Quat::FromEuler(0, facingRight ? angle_ : -angle_, 0);
    transform().SetRotation(rotation);
}

}  // namespace ember::game
