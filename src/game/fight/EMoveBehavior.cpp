/*
 * Decides what the enemy does next and carries it out. Entering the move state picks walking, a
 * special attack or charging from a random number and the energy, and records it in _eState. The
 * update reads _eState each frame and walks, punches, blocks or fires the matching trigger. The
 * punching flag is shared with the other enemy states, which end the combo.
 */
#include "game/fight/EMoveBehavior.hpp"

#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/data/GameNames.hpp"
#include "game/data/GameState.hpp"
#include "game/fight/Enemy.hpp"
#include "game/fight/Player.hpp"
#include "game/match/GameManager.hpp"

namespace ember::game {

namespace {

using State = Character::State;

constexpr float kPunchReach = 1.37f;
constexpr float kBlockChance = 0.35f;

bool HeroAttacking(const FightState& fight) {
    const State s = fight._pState;
    return s == State::Attack || s == State::SubAttack1 || s == State::SubAttack2;
}

bool HeroFiring(const FightState& fight) {
    const State s = fight._pState;
    return s == State::SubAttack1 || s == State::SubAttack2;
}

}  // namespace

void EMoveBehavior::OnStateEnter(Animator& animator) {
    GameObject& self = animator.gameObject();
    World& world = self.world();
    FightState& fight = FightOf(world);
    if (auto* enemy = self.GetComponent<Enemy>(); enemy && !enemy->moveBehavior)
        enemy->moveBehavior = this;

    player = world.FindRefWithTag(tags::kPlayer);
    pAnimator = player ? player->GetComponentRef<Animator>() : ComponentRef<Animator>();

    // A hero still in the hit state is released here, and the enemy then holds still for
    // startPHitCoolDown, 0.7 seconds by default.
    if (fight._pState == State::Hit) {
        if (pAnimator) pAnimator->SetBool(params::kHit, false);
        doPHitCDown = true;
        pHitCoolDown = startPHitCoolDown;
    }

    if (fight.gameOver) return;

    if (fight.firstMove) {
        // No new draw: the previous number decides (0 for a new enemy, so it walks).
        fight.firstMove = false;
        fight._eState = State::Move;
    } else {
        rand = world.random().Value();
        world.random().Value();  // the block chance's draw, which never decides
        // Below kBlockChance (0.35), so the chance test in the update passes.
        blockRand = 0.3f;
    }

    if (rand <= 0.3f) {
        fight._eState = State::Move;
        return;
    }
    // With rand 0.5, energy 40 fires the first attack and 39 falls through to charging. With rand
    // 0.8 the bar is 65, so energy 50 charges too, although it would pay for the first attack.
    if (rand <= 0.7f && fight.eEnergy >= 40) {
        // Set at the decision, before the trigger, because the shot takes its damage from this
        // field.
        fight.eProjHitStrength = fight.eSub1HitStrength;
        fight._eState = State::SubAttack1;
        return;
    }
    if (rand > 0.7f && fight.eEnergy >= 65) {
        fight.eProjHitStrength = fight.eSub2HitStrength;
        fight._eState = State::SubAttack2;
        return;
    }
    // Too little energy for the chosen attack: charge, unless the hero is attacking.
    if (HeroAttacking(fight)) {
        // Charging would be pointless here: EChargeBehavior drops it for the same three hero
        // states.
        fight._eState = State::Move;
    } else {
        fight._eState = State::Charge;
        animator.SetBool(params::kCharge, true);
    }
}

void EMoveBehavior::OnStateUpdate(Animator& animator) {
    GameObject& self = animator.gameObject();
    World& world = self.world();
    FightState& fight = FightOf(world);

    if (fight.gameOver) {
        if (auto* body = self.GetComponent<Rigidbody2D>()) body->SetVelocity({0, 0});
        return;
    }

    // The frame that finds the time used up only clears the flag; acting resumes on the next one.
    if (doPHitCDown) {
        if (pHitCoolDown <= 0)
            doPHitCDown = false;
        else
            pHitCoolDown -= world.time().deltaTime;
        return;
    }

    // Charge and Block also end here: their animator parameter is already set, and walking on
    // would slide the enemy during the transition.
    if (fight._eState != State::Move) {
        if (fight._eState == State::SubAttack1)
            animator.SetTrigger(params::kSubAttack1);
        else if (fight._eState == State::SubAttack2)
            animator.SetTrigger(params::kSubAttack2);
        return;
    }

    GameObject* hero = player.Get();
    if (!hero) return;
    const Vec3 pos = self.transform().Position();
    const Vec3 heroPos = hero->transform().Position();

    if (std::fabs(pos.x - heroPos.x) <= kPunchReach) {
        // One trigger per combo. Until another state clears the flag, an enemy within reach stands
        // still without starting a new punch.
        if (!fight.punching) {
            animator.SetTrigger(params::kPunch);
            fight.punching = true;
        }
        return;
    }

    // Blocks only while the hero's shot is out, the hero is still in a firing state and the two
    // face opposite ways.
    if (fight.pShooting && HeroFiring(fight) && fight.pFacingRight != fight.eFacingRight &&
        blockRand <= kBlockChance) {
        fight._eState = State::Block;
        animator.SetBool(params::kBlock, true);
        return;
    }

    // Follows the hero along x only and cannot overshoot: speed 5 over a 0.02 second frame moves
    // at most 0.1.
    const Vec3 next =
        MoveTowards(pos, Vec3{heroPos.x, pos.y, pos.z}, speed * world.time().deltaTime);
    self.transform().SetPosition({next.x, next.y, 0});
}

// The update may set a trigger on several frames before the transition happens; a leftover one
// would start an unwanted attack later.
void EMoveBehavior::OnStateExit(Animator& animator) {
    animator.ResetTrigger(params::kPunch);
    animator.ResetTrigger(params::kKiShot);
    animator.ResetTrigger(params::kSubAttack1);
    animator.ResetTrigger(params::kSubAttack2);
}

}  // namespace ember::game
