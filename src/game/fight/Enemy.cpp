/*
 * Carries out the enemy's side of a fight: facing, charging, shots, punches and the damage it
 * takes. Life, energy, facing and state live in the shared FightState rather than in the
 * component. Hero blows come in through TakeBlow, which picks the punch or the shot reaction. A
 * shot starts a throw that FixedUpdate keeps going until StopFlyBack ends it, and Update then
 * counts down the time the enemy lies on the ground.
 */
#include "game/fight/Enemy.hpp"

#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/DebugDraw.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/data/GameNames.hpp"
#include "game/data/GameState.hpp"
#include "game/data/Roster.hpp"
#include "game/fight/DifficultyRule.hpp"
#include "game/fight/EMoveBehavior.hpp"
#include "game/fight/Player.hpp"
#include "game/match/GameManager.hpp"

namespace ember::game {

namespace {

constexpr float kFlyBackSpeed = 10;
constexpr float kChargeStep = 0.05f;
constexpr int kSub1Cost = 40;
constexpr int kSub2Cost = 65;
constexpr const char* kChargeRoutine = "ChargeEnergy";

ObjectRef SecondChild(const GameObject& o) {
    Transform* child = o.transform().Child(1);
    return child ? child->Owner().Ref() : ObjectRef();
}

}  // namespace

void Enemy::Awake() {
    rigidBody = gameObject().GetComponentRef<Rigidbody2D>();
    animator = gameObject().GetComponentRef<Animator>();
    spriteRenderer = gameObject().GetComponentRef<SpriteRenderer>();
    ExposeOperation("PunchHit", [this] { PunchHit(); });
    ExposeOperation("StopFlyBack", [this] { StopFlyBack(); });
}

void Enemy::Start() {
    player = world().FindRefWithTag(tags::kPlayer);
    playerFound = static_cast<bool>(player);
    // Own body, animator and sprite were fetched in Awake.
    gameManager = world().FindRefWithTag(tags::kGameManage);
    moveSpeed = 5;  // walking itself is the move hook's; kept like the hero's

    fight()._eState = State::Idle;
    fight().eFacingRight = false;
    fight().theESub = 1;
    timeScaleSet = false;
    fight().firstMove = false;
    fight().punching = false;

    const int hero = selection().chosenHero;
    // Two equal fighters would look alike, so the enemy is tinted. The range test keeps MirrorTint
    // to numbers from 1 to kFighterCount.
    if (hero == selection().chosenEnemy && hero >= 1 && hero <= kFighterCount && spriteRenderer) {
        const Rgb tint = MirrorTint(hero);
        spriteRenderer->color = Color{tint.r, tint.g, tint.b, 255};
    }

    fight().eEnergy = 100;
    fight().eLife = 100;

    ePunchPos = SecondChild(gameObject());
    if (player) punchPoint = SecondChild(*player.Get());

    // The row depends on the rank difference, hero minus enemy: ranks 3 and 1 look up 2, ranks 1
    // and 3 look up -2.
    const DifficultyRow& row = DifficultyFor(fight().theHero - fight().theEnemy);
    fight().ePunchStrength = row.ePunchStrength;
    fight().eSub1HitStrength = row.eSub1HitStrength;
    fight().eSub2HitStrength = row.eSub2HitStrength;
    spdlog::debug("enemy strengths: punch {} sub1 {} sub2 {}", fight().ePunchStrength,
                  fight().eSub1HitStrength, fight().eSub2HitStrength);
}

void Enemy::FixedUpdate() {
    // Repeated every physics step while thrown, so the sideways speed holds until StopFlyBack
    // clears the flag.
    if (doEnemyFlyback) EnemyFlyBack();
}

void Enemy::Update() {
    // 1. Hero lookup.
    if (!player) {
        player = world().FindRefWithTag(tags::kPlayer);
        if (!player) return;
        punchPoint = SecondChild(*player.Get());
    }
    if (!playerFound) {
        if (ObjectRef again = world().FindRefWithTag(tags::kPlayer)) {
            player = again;
            punchPoint = SecondChild(*again.Get());
            playerFound = true;
        }
    }

    // 2. Facing.
    FlipEnemy();

    // 3. Down timer after a fly-back.
    if (doFlyBCoolD) {
        // StopFlyBack loads the timer, 1 second by default. Once it has run out the enemy stands
        // up, unless the fight is over: then it stays down and game time is frozen. timeScaleSet
        // makes that freeze happen once, so a later change of timeScale is not overwritten here.
        if (flyBCoolDTime > 0) {
            flyBCoolDTime -= world().time().deltaTime;
        } else if (!fight().gameOver) {
            if (animator) animator->SetBool(params::kProHit, false);
            doFlyBCoolD = false;
            fight()._eState = State::Move;
        } else if (!timeScaleSet) {
            world().time().timeScale = 0;
            timeScaleSet = true;
        }
    }

    // 4. Running dust, never under a thrown or lying enemy.
    if (eRunDust) {
        const bool down = doEnemyFlyback || doFlyBCoolD;
        if (fight()._eState == State::Move && !dustOn && !fight().punching && !fight().gameOver &&
            !down) {
            eRunDust->Play();
            dustOn = true;
        } else if (dustOn && (fight().punching || fight()._eState != State::Move || down)) {
            eRunDust->StopAndClear();
            dustOn = false;
        }
    }

    // 5. End of the fight on the enemy's side.
    EndOfFight();

    if (GameObject* fist = ePunchPos.Get())
        DebugDraw::WireCircle(world(), fist->transform().Position().xy(), ePunchRange,
                              Color{255, 0, 0, 255});
}

void Enemy::EndOfFight() {
    if (!fight().gameOver || !fight().firstGameOver) return;
    if (fight().eLife <= 0) {
        if (animator) animator->SetBool(params::kGameOver, true);
        // The final throw. It must come before firstGameOver is cleared, because ReactToShot
        // ignores an enemy already in Hit once that flag is false. No life is lost, since gameOver
        // is already set.
        EnemyProjectileHit();
        if (nowCharging) {
            if (auto* gm = Director()) gm->StopChargeSoundEC();
            StopRoutine(kChargeRoutine);
            nowCharging = false;
        }
        fight().firstGameOver = false;
    } else if (nowCharging) {
        // The hero lost while the enemy was charging.
        if (auto* gm = Director()) gm->StopChargeSoundEC();
        if (animator) animator->SetBool(params::kGameOver, true);
        StopRoutine(kChargeRoutine);
        nowCharging = false;
        fight().firstGameOver = false;
    }
}

void Enemy::FlipEnemy() {
    GameObject* hero = player.Get();
    if (!hero) return;
    const float x = transform().Position().x;
    const float heroX = hero->transform().Position().x;
    // Acts only when the enemy has its back to the hero. At x 4, facing right with the hero at 1,
    // it turns left; at equal x it keeps its facing.
    if ((x > heroX && fight().eFacingRight) || (x < heroX && !fight().eFacingRight)) {
        fight().eFacingRight = !fight().eFacingRight;
        Mirror();
    }
}

// Negating x reverses the current facing rather than setting one, so callers flip eFacingRight in
// the same step to keep sprite and flag in agreement.
void Enemy::Mirror() {
    Vec3 s = transform().LocalScale();
    s.x = -s.x;
    transform().SetLocalScale(s);
}

void Enemy::StartCharge() {
    if (auto* gm = Director()) gm->PlayChargeSoundEC();
    StartRoutine(kChargeRoutine, ChargeEnergy());
    nowCharging = true;
}

void Enemy::StopCharge() {
    if (auto* gm = Director()) gm->StopChargeSoundEC();
    StopRoutine(kChargeRoutine);
    nowCharging = false;
}

Routine Enemy::ChargeEnergy() {
    while (true) {
        // Energy stops at 100 and the routine ends by itself. At 1 point per 0.05 seconds, filling
        // from 40 to 100 takes about 3 seconds.
        if (fight().eEnergy >= 100) {
            nowCharging = false;
            co_return;
        }
        ++fight().eEnergy;
        if (fight().gameOver) nowCharging = false;
        co_await WaitForSeconds{kChargeStep};
    }
}

// Each shot is paid for as it is made; a controller that asks without the energy gets none.
void Enemy::DoSubAttack1() {
    if (fight().eEnergy < kSub1Cost) return;
    // Written before the shot is created, so a shot reading it as it starts sees the attack that
    // made it.
    fight().theESub = 1;
    if (subAttack1)
        if (GameObject* start = kiShotStart.Get())
            world().Instantiate(*subAttack1, start->transform().Position());
    fight().eEnergy -= kSub1Cost;
}

void Enemy::DoSubAttack2() {
    // Exactly 65 is enough. From a full 100 this leaves 35, too little for either attack until the
    // enemy has recharged.
    if (fight().eEnergy < kSub2Cost) return;
    fight().theESub = 2;
    if (subAttack2)
        if (GameObject* start = kiShotStart.Get())
            world().Instantiate(*subAttack2, start->transform().Position());
    fight().eEnergy -= kSub2Cost;
}

void Enemy::TakeBlow(const Blow& blow) {
    if (blow.kind == Blow::Kind::Punch)
        ReactToPunch(blow);
    else
        ReactToShot(blow);
}

void Enemy::EnemyHit() {
    std::optional<Vec3> fist;
    if (GameObject* p = punchPoint.Get()) fist = p->transform().Position();
    TakeBlow({Blow::Side::Hero, Blow::Kind::Punch, fight().pPunchStrength, fist});
}

void Enemy::EnemyProjectileHit() {
    TakeBlow({Blow::Side::Hero, Blow::Kind::Shot, fight().pProjHitStrength, std::nullopt});
}

void Enemy::ReactToPunch(const Blow& blow) {
    if (auto* gm = Director()) gm->PlayPunchSoundF();
    ++fight().tally.heroPunchesLanded;
    // A block halves the damage: 0.5 costs 0.25. Life is not clamped here, so it can drop below 0.
    if (fight()._eState == State::Block)
        fight().eLife -= 0.5f * blow.damage;
    else
        fight().eLife -= blow.damage;
    // Punches during Hit or Block cost life but do not restart the hit animation or change the
    // state.
    if (fight()._eState != State::Hit && fight()._eState != State::Block) {
        fight()._eState = State::Hit;
        if (animator) {
            animator->SetTrigger(params::kHit);
            animator->SetBool(params::kCharge, false);  // a broken charge is not taken up again
        }
    }
    if (punchEffect && blow.origin) world().Instantiate(*punchEffect, *blow.origin);
}

void Enemy::ReactToShot(const Blow& blow) {
    // Read before the state is overwritten with Hit below. A blocked shot of 15 costs 10.
    eMinusProjBlock = fight()._eState == State::Block ? 5.0f : 0.0f;
    if (fight()._eState == State::Hit && !fight().firstGameOver) return;
    fight()._eState = State::Hit;
    // Fighters facing the same way are not face to face. With both facing right, the enemy is
    // turned left, and EnemyFlyBack then throws it right, the way the hero faces.
    if (fight().pFacingRight == fight().eFacingRight) {
        fight().eFacingRight = !fight().eFacingRight;
        Mirror();
    }
    if (animator) {
        animator->SetTrigger(params::kProjHit);
        animator->SetBool(params::kProHit, true);
    }
    doEnemyFlyback = true;
    doFlyBCoolD = false;  // a new throw: the old down timer must not stand the enemy up mid-air
    if (!fight().gameOver) fight().eLife -= blow.damage - eMinusProjBlock;
    if (animator) {
        animator->SetBool(params::kBlock, false);
        animator->SetBool(params::kCharge, false);
    }
}

void Enemy::EnemyFlyBack() {
    if (!rigidBody) return;
    // The vertical speed is kept so that a rise or fall goes on undisturbed; only the sideways
    // speed is set, opposite to the enemy's facing.
    const float vy = rigidBody->velocity().y;
    rigidBody->SetVelocity({fight().eFacingRight ? -kFlyBackSpeed : kFlyBackSpeed, vy});
}

void Enemy::StopFlyBack() {
    // The flag has to go along with the velocity, or the next FixedUpdate would set the throw
    // speed again.
    doEnemyFlyback = false;
    if (rigidBody) rigidBody->SetVelocity({0, 0});
    doFlyBCoolD = true;
    flyBCoolDTime = startFlyBCoolDTime;
}

void Enemy::PunchHit() {
    ++fight().tally.enemyPunches;
    // Emptied first so that a miss does not leave the last target behind.
    playerToPunch.Reset();
    GameObject* fist = ePunchPos.Get();
    if (!fist) return;
    Collider2D* found = Physics2D::OverlapCircle(world(), fist->transform().Position().xy(),
                                                 ePunchRange, playerLayerMask);
    if (!found) return;
    playerToPunch = ComponentRef<Collider2D>(found->Object(), found);
    if (found->gameObject().tag != tags::kPlayer) return;
    // The blow goes to the fighter whose collider the query found.
    if (auto* p = found->gameObject().GetComponent<Player>()) {
        ++fight().tally.enemyPunchesLanded;
        p->TakeBlow({Blow::Side::Enemy, Blow::Kind::Punch, fight().ePunchStrength,
                     fist->transform().Position()});
    }
}

GameManager* Enemy::Director() {
    // The result may still be empty; callers test for nullptr and go without the sound.
    if (!gameManager) gameManager = world().FindRefWithTag(tags::kGameManage);
    GameObject* o = gameManager.Get();
    return o ? o->GetComponent<GameManager>() : nullptr;
}

}  // namespace ember::game
