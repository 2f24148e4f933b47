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
#include "game/data/Roster.hpp"
#include "game/fight/DifficultyRule.hpp"
#include "game/fight/EMoveBehavior.hpp"
#include "game/fight/FightStats.hpp"
#include "game/fight/Player.hpp"
#include "game/frontend/ButtonController.hpp"
#include "game/match/GameManager.hpp"

namespace ember::game {

// Program-start values of the enemy's shared fight state.
bool Enemy::eFacingRight = false;
Character::State Enemy::_eState = State::Idle;
int Enemy::eEnergy = 0;
float Enemy::eLife = 100;
float Enemy::eProjHitStrength = 0;
float Enemy::eSub1HitStrength = 40;
float Enemy::eSub2HitStrength = 65;
float Enemy::ePunchStrength = 2;
int Enemy::theESub = 1;

void Enemy::ResetStatics() {
    eFacingRight = false;
    _eState = State::Idle;
    eEnergy = 0;
    eLife = 100;
    eProjHitStrength = 0;
    eSub1HitStrength = 40;
    eSub2HitStrength = 65;
    ePunchStrength = 2;
    theESub = 1;
}

namespace {

constexpr float kFlyBackSpeed = 10;
constexpr float kChargeStep = 0.05f;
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
    player = world().FindRefWithTag("Player");
    playerFound = static_cast<bool>(player);
    // Own body, animator and sprite were fetched in Awake.
    gameManager = world().FindRefWithTag("GameManage");
    moveSpeed = 5;  // walking itself is the move hook's; kept like the hero's

    _eState = State::Idle;
    eFacingRight = false;
    theESub = 1;
    timeScaleSet = false;
    EMoveBehavior::firstMove = false;
    EMoveBehavior::punching = false;

    const int hero = ButtonController::chosenHero;
    if (hero == ButtonController::chosenEnemy && hero >= 1 && hero <= kFighterCount &&
        spriteRenderer) {
        const Rgb tint = MirrorTint(hero);
        spriteRenderer->color = Color{tint.r, tint.g, tint.b, 255};
    }

    eEnergy = 100;
    eLife = 100;

    ePunchPos = SecondChild(gameObject());
    if (player) punchPoint = SecondChild(*player.Get());

    const DifficultyRow& row = DifficultyFor(GameManager::theHero - GameManager::theEnemy);
    ePunchStrength = row.ePunchStrength;
    eSub1HitStrength = row.eSub1HitStrength;
    eSub2HitStrength = row.eSub2HitStrength;
    spdlog::info("enemy strengths: punch {} sub1 {} sub2 {}", ePunchStrength, eSub1HitStrength,
                 eSub2HitStrength);
}

void Enemy::FixedUpdate() {
    if (doEnemyFlyback) EnemyFlyBack();
}

void Enemy::Update() {
    // 1. Hero lookup.
    if (!player) {
        player = world().FindRefWithTag("Player");
        if (!player) return;
        punchPoint = SecondChild(*player.Get());
    }
    if (!playerFound) {
        if (ObjectRef again = world().FindRefWithTag("Player")) {
            player = again;
            punchPoint = SecondChild(*again.Get());
            playerFound = true;
        }
    }

    // 2. Facing.
    FlipEnemy();

    // 3. Down timer after a fly-back.
    if (doFlyBCoolD) {
        if (flyBCoolDTime > 0) {
            flyBCoolDTime -= world().time().deltaTime;
        } else if (!GameManager::gameOver) {
            if (animator) animator->SetBool("prohit", false);
            doFlyBCoolD = false;
            _eState = State::Move;
        } else if (!timeScaleSet) {
            world().time().timeScale = 0;
            timeScaleSet = true;
        }
    }

    // 4. Running dust.
    if (eRunDust) {
        if (_eState == State::Move && !dustOn && !EMoveBehavior::punching &&
            !GameManager::gameOver) {
            eRunDust->Play();
            dustOn = true;
        } else if (dustOn && (EMoveBehavior::punching || _eState != State::Move)) {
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
    if (!GameManager::gameOver || !GameManager::firstGameOver) return;
    if (eLife <= 0) {
        if (animator) animator->SetBool("gameover", true);
        EnemyProjectileHit();
        if (nowCharging) {
            if (auto* gm = Director()) gm->StopChargeSoundEC();
            StopRoutine(kChargeRoutine);
            nowCharging = false;
        }
        GameManager::firstGameOver = false;
    } else if (nowCharging) {
        // The hero lost while the enemy was charging.
        if (auto* gm = Director()) gm->StopChargeSoundEC();
        if (animator) animator->SetBool("gameover", true);
        StopRoutine(kChargeRoutine);
        nowCharging = false;
        GameManager::firstGameOver = false;
    }
}

void Enemy::FlipEnemy() {
    GameObject* hero = player.Get();
    if (!hero) return;
    const float x = transform().Position().x;
    const float heroX = hero->transform().Position().x;
    if ((x > heroX && eFacingRight) || (x < heroX && !eFacingRight)) {
        eFacingRight = !eFacingRight;
        Mirror();
    }
}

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
        if (eEnergy >= 100) {
            nowCharging = false;
            co_return;
        }
        ++eEnergy;
        if (GameManager::gameOver) nowCharging = false;
        co_await WaitForSeconds{kChargeStep};
    }
}

void Enemy::DoSubAttack1() {
    theESub = 1;
    if (subAttack1)
        if (GameObject* start = kiShotStart.Get())
            world().Instantiate(*subAttack1, start->transform().Position());
    eEnergy -= 40;
}

void Enemy::DoSubAttack2() {
    theESub = 2;
    if (subAttack2)
        if (GameObject* start = kiShotStart.Get())
            world().Instantiate(*subAttack2, start->transform().Position());
    eEnergy -= 65;
}

void Enemy::EnemyHit() {
    if (auto* gm = Director()) gm->PlayPunchSoundF();
    ++FightStats::Get().heroPunchesLanded;
    if (_eState == State::Block)
        eLife -= 0.5f * Player::pPunchStrength;
    else
        eLife -= Player::pPunchStrength;
    if (_eState != State::Hit && _eState != State::Block) {
        _eState = State::Hit;
        if (animator) animator->SetTrigger("hit");
    }
    if (punchEffect)
        if (GameObject* fist = punchPoint.Get())
            world().Instantiate(*punchEffect, fist->transform().Position());
}

void Enemy::EnemyProjectileHit() {
    eMinusProjBlock = _eState == State::Block ? 5.0f : 0.0f;
    if (_eState == State::Hit && !GameManager::firstGameOver) return;
    _eState = State::Hit;
    if (Player::pFacingRight == eFacingRight) {
        eFacingRight = !eFacingRight;
        Mirror();
    }
    if (animator) {
        animator->SetTrigger("projhit");
        animator->SetBool("prohit", true);
    }
    doEnemyFlyback = true;
    if (!GameManager::gameOver) eLife -= Player::pProjHitStrength - eMinusProjBlock;
    if (animator) animator->SetBool("block", false);
}

void Enemy::EnemyFlyBack() {
    if (!rigidBody) return;
    const float vy = rigidBody->velocity().y;
    rigidBody->SetVelocity({eFacingRight ? -kFlyBackSpeed : kFlyBackSpeed, vy});
}

void Enemy::StopFlyBack() {
    doEnemyFlyback = false;
    if (rigidBody) rigidBody->SetVelocity({0, 0});
    doFlyBCoolD = true;
    flyBCoolDTime = startFlyBCoolDTime;
}

void Enemy::PunchHit() {
    ++FightStats::Get().enemyPunches;
    playerToPunch.Reset();
    GameObject* fist = ePunchPos.Get();
    if (!fist) return;
    Collider2D* found = Physics2D::OverlapCircle(world(), fist->transform().Position().xy(),
                                                 ePunchRange, playerLayerMask);
    if (!found) return;
    playerToPunch = ComponentRef<Collider2D>(found->Object(), found);
    if (found->gameObject().tag != "Player") return;
    if (GameObject* hero = player.Get())
        if (auto* p = hero->GetComponent<Player>()) {
            ++FightStats::Get().enemyPunchesLanded;
            p->PlayerHit();
        }
}

GameManager* Enemy::Director() {
    if (!gameManager) gameManager = world().FindRefWithTag("GameManage");
    GameObject* o = gameManager.Get();
    return o ? o->GetComponent<GameManager>() : nullptr;
}

}  // namespace ember::game
