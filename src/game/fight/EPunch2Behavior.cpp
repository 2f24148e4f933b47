/*
 * Watches the horizontal distance during the second punch and leaves the combo when the hero is
 * too far away. Entering fetches the hero by tag, and the update does nothing if that reference is
 * empty.
 */
#include "game/fight/EPunch2Behavior.hpp"

#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/data/GameNames.hpp"
#include "game/data/GameState.hpp"
#include "game/fight/EMoveBehavior.hpp"

namespace ember::game {

namespace {
// Equal to the reach in EMoveBehavior, so a combo started within reach goes on while the distance
// holds.
constexpr float kPunchReach = 1.37f;
}

void EPunch2Behavior::OnStateEnter(Animator& animator) {
    player = animator.gameObject().world().FindRefWithTag(tags::kPlayer);
}

void EPunch2Behavior::OnStateUpdate(Animator& animator) {
    FightState& fight = FightOf(animator.world());
    GameObject* hero = player.Get();
    if (!hero) return;
    const float distance =
        std::fabs(animator.gameObject().transform().Position().x - hero->transform().Position().x);
    if (distance > kPunchReach) {
        animator.SetTrigger(params::kPunchExit);
        // Lets EMoveBehavior punch again once the hero is back in reach.
        fight.punching = false;
    }
}

}  // namespace ember::game
