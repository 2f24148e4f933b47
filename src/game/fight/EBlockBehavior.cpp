#include "game/fight/EBlockBehavior.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/data/GameNames.hpp"
#include "game/data/GameState.hpp"
#include "game/fight/KiShot.hpp"
#include "game/match/GameManager.hpp"

namespace ember::game {

void EBlockBehavior::OnStateUpdate(Animator& animator) {
    FightState& fight = FightOf(animator.world());
    // pShooting alone can stay set after a hero shot left the stage, so the shots themselves
    // are asked too.
    const bool shotInFlight =
        fight.pShooting && KiShot::FindLive(animator.world(), Blow::Side::Hero,
                                            [](const KiShot&) { return true; }) != nullptr;
    if (!shotInFlight) animator.SetBool(params::kBlock, false);
}

}  // namespace ember::game
