#include "game/fight/Player.hpp"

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
#include "game/fight/DifficultyRule.hpp"
#include "game/fight/Enemy.hpp"
#include "game/frontend/ButtonController.hpp"
#include "game/match/GameManager.hpp"

namespace ember::game {

// Program-start values of the hero's shared fight state.
float Player::horizontalInput = 0;
bool Player::lockMove = false;
bool Player::pFacingRight = true;
Character::State Player::_pState = State::Idle;
int Player::energy = 0;
bool Player::playerFlybackOver = true;
bool Player::playerDown = false;
float Player::pLife = 100;
float Player::pProjHitStrength = 0;
float Player::pSub1HitStrength = 15;
float Player::pSub2HitStrength = 25;
float Player::pPunchStrength = 0.5f;
int Player::thePSub = 1;
bool Player::doTeleportCDown = false;
float Player::teleportCoolDown = 0;
int Player::coinAward = 0;
bool Player::chargeHold = false;
bool Player::blockHold = false;

void Player::ResetStatics() {
    horizontalInput = 0;
    lockMove = false;
    pFacingRight = true;
    _pState = State::Idle;
    energy = 0;
    playerFlybackOver = true;
    playerDown = false;
    pLife = 100;
    pProjHitStrength = 0;
    pSub1HitStrength = 15;
    pSub2HitStrength = 25;
    pPunchStrength = 0.5f;
    thePSub = 1;
    doTeleportCDown = false;
    teleportCoolDown = 0;
    coinAward = 0;
    chargeHold = false;
    blockHold = false;
}

namespace {

constexpr float kMoveSpeed = 5;
constexpr float kFlyBackSpeed = 10;
constexpr float kCloseDistance = 1.06f;  // nearer than this, walking into the enemy stops
constexpr float kTeleportJump = 2;
constexpr float kTeleportBound = 5.65f;
constexpr int kSub1Cost = 40;
constexpr int kSub2Cost = 65;
constexpr float kChargeStep = 0.05f;
constexpr float kBlockedShotReduction = 5;
constexpr const char* kChargeRoutine = "ChargeEnergy";

ObjectRef SecondChild(const GameObject& object) {
    Transform* child = object.transform().Child(1);
    return child ? child->Owner().Ref() : ObjectRef();
}

}  // namespace

// --- Set-up ----------------------------------------------------------------------------------

void Player::Awake() {
    rigidBody = gameObject().GetComponentRef<Rigidbody2D>();
    animator = gameObject().GetComponentRef<Animator>();
    ExposeOperation("PunchHit", [this] { PunchHit(); });
    ExposeOperation("StopFlyBack", [this] { StopFlyBack(); });
}

// Runs once both fighters exist, so the enemy is there to be found.
void Player::Start() {
    horizontalInput = 0;
    enemy = world().FindRefWithTag("Enemy");
    if (enemy) enemyFound = true;
    rigidBody = gameObject().GetComponentRef<Rigidbody2D>();
    animator = gameObject().GetComponentRef<Animator>();
    gameManager = world().FindRefWithTag("GameManage");
    _pState = State::Idle;
    moveSpeed = kMoveSpeed;
    energy = 100;
    pLife = 100;
    pPunchPos = SecondChild(gameObject());
    if (enemy) punchPoint = SecondChild(*enemy.Get());
    chargeHold = false;
    blockHold = false;
    spdlog::info("The Hero: {} - The Enemy: {} chosenHero: {} - chosenEnemy: {}",
                 GameManager::theHero, GameManager::theEnemy, ButtonController::chosenHero,
                 ButtonController::chosenEnemy);

    const DifficultyRow& row = DifficultyFor(GameManager::theHero - GameManager::theEnemy);
    GameManager::_difficulty = row.difficulty;
    pPunchStrength = row.pPunchStrength;
    pSub1HitStrength = row.pSub1HitStrength;
    pSub2HitStrength = row.pSub2HitStrength;
    coinAward = row.coinAward;
    spdlog::info("{}", row.logName);

    lockMove = false;
    pFacingRight = true;
    playerFlybackOver = true;
    playerDown = false;
    thePSub = 1;
    doTeleportCDown = false;
}

// --- Loop ------------------------------------------------------------------------------------

void Player::FixedUpdate() {
    if (FightRunning()) Move();
    // The throw runs even once the fight is over, and overrides the walking velocity.
    if (doPlayerFlyback) PlayerFlyBack();
}

void Player::Update() {
    LookForEnemy();

    if (!FightRunning()) {
        if (pLife <= 0 && !GameManager::gamePaused) PlayerProjectileHit();
        if (GameManager::gamePaused) {
            lockMove = true;
            SetAnimBool("charge", false);
            StopRoutine(kChargeRoutine);
        }
    } else {
        GetPlayerInput();
        AdvanceDownTimer();
    }

    UpdateRunDust();
    if (doTeleportCDown) TeleportCoolDown();
    if (GameManager::gameOver) EndOfFight();

    if (GameObject* fist = pPunchPos.Get())
        DebugDraw::WireCircle(world(), fist->transform().Position().xy(), pPunchRange,
                              Color{255, 0, 0, 255});
}

void Player::LookForEnemy() {
    if (!enemy) {
        enemy = world().FindRefWithTag("Enemy");
        if (enemy) punchPoint = SecondChild(*enemy.Get());
    }
    if (!enemyFound) {
        ObjectRef found = world().FindRefWithTag("Enemy");
        if (found) {
            enemy = found;
            punchPoint = SecondChild(*found.Get());
            enemyFound = true;
        }
    }
}

void Player::AdvanceDownTimer() {
    if (!doFlyBCoolD) return;
    if (flyBCoolDTime <= 0) {
        SetAnimBool("prohit", false);
        doFlyBCoolD = false;
        playerDown = false;
    } else {
        flyBCoolDTime -= world().time().deltaTime;
    }
}

void Player::UpdateRunDust() {
    if (_pState == State::Move && !dustOn) {
        if (runDust) runDust->Play();
        dustOn = true;
    } else if (_pState != State::Move && dustOn) {
        if (runDust) runDust->StopAndClear();
        dustOn = false;
    }
}

// --- Walking ---------------------------------------------------------------------------------

void Player::Move() {
    Rigidbody2D* body = rigidBody.Get();
    if (!body) return;
    const float heroX = transform().Position().x;
    GameObject* foe = enemy.Get();

    bool stand = _pState != State::Move || lockMove;
    // Back to back or face to face and close: neither walks into or away through the other.
    if (!stand && foe && std::fabs(heroX - foe->transform().Position().x) <= kCloseDistance &&
        pFacingRight != Enemy::eFacingRight)
        stand = true;
    if (stand)
        body->SetVelocity({0, 0});
    else
        body->SetVelocity({horizontalInput * moveSpeed, body->velocity().y});

    if (horizontalInput != 0) {
        if (_pState == State::Idle && !lockMove) {
            _pState = State::Move;
            SetAnimBool("move", true);
        }
    } else {
        SetAnimBool("move", false);
        lockMove = false;
    }
}

void Player::GetPlayerInput() {
    if (_pState == State::Move) FlipPlayer(horizontalInput);
    if (Staggered()) return;
    Block();
    Charge();
    Teleport();
    Punch();
    SubAttack1();
    SubAttack2();
}

void Player::FlipPlayer(float horizontal) {
    if ((horizontal > 0 && !pFacingRight) || (horizontal < 0 && pFacingRight)) TurnAround();
}

void Player::TurnAround() {
    pFacingRight = !pFacingRight;
    Vec3 s = transform().LocalScale();
    transform().SetLocalScale({-s.x, s.y, s.z});
}

// --- Block -----------------------------------------------------------------------------------

void Player::Block() {
    const Input& in = world().input();
    if ((in.GetKey(Key::E) || blockHold) && IsFree()) {
        SetAnimBool("move", false);
        _pState = State::Block;
        SetAnimBool("block", true);
    }
    if (in.GetKeyUp(Key::E)) {
        lockMove = true;
        SetAnimBool("block", false);
    }
}

void Player::CallBlock() {
    blockHold = true;
    if (FightRunning() && IsFree()) {
        SetAnimBool("move", false);
        _pState = State::Block;
        SetAnimBool("block", true);
    }
}

void Player::StopBlock() {
    lockMove = true;
    SetAnimBool("block", false);
    blockHold = false;
}

// --- Charge ----------------------------------------------------------------------------------

void Player::Charge() {
    const Input& in = world().input();
    if ((in.GetKey(Key::C) || chargeHold) && IsFree()) BeginCharge();
    if (in.GetKeyUp(Key::C)) EndCharge();
}

void Player::CallCharge() {
    if (!FightRunning()) return;
    chargeHold = true;
    if (IsFree()) {
        spdlog::info("CHARGE");
        BeginCharge();
    }
}

void Player::StopCharge() {
    chargeHold = false;
    EndCharge();
}

void Player::BeginCharge() {
    if (GameManager* gm = Director()) gm->PlayChargeSoundC();
    SetAnimBool("move", false);
    _pState = State::Charge;
    SetAnimBool("charge", true);
    StartRoutine(kChargeRoutine, ChargeEnergy());
    nowCharging = true;
}

void Player::EndCharge() {
    if (GameManager* gm = Director()) gm->StopChargeSoundC();
    lockMove = true;
    SetAnimBool("charge", false);
    StopRoutine(kChargeRoutine);
    nowCharging = false;
}

Routine Player::ChargeEnergy() {
    while (true) {
        if (energy >= 100) {
            nowCharging = false;
            co_return;
        }
        energy += 1;
        if (GameManager::gameOver) nowCharging = false;
        co_await WaitForSeconds{kChargeStep};
    }
}

// --- Teleport --------------------------------------------------------------------------------

void Player::Teleport() {
    const Input& in = world().input();
    if (in.GetKey(Key::T) && !hasTeleported && IsFree() && !doTeleportCDown) DoTeleport();
    if (in.GetKeyUp(Key::T)) hasTeleported = false;
}

void Player::CallTeleport() {
    if (FightRunning() && !Staggered() && !hasTeleported && IsFree() && !doTeleportCDown)
        DoTeleport();
}

void Player::StopTeleport() {
    hasTeleported = false;
}

void Player::DoTeleport() {
    if (GameManager* gm = Director()) gm->PlayTeleportSoundF();
    lockMove = true;
    SetAnimBool("move", false);

    if (GameObject* foe = enemy.Get()) {
        const Vec3 here = transform().Position();
        const float enemyX = foe->transform().Position().x;
        float target;
        bool allowed;
        if (here.x < enemyX) {
            target = enemyX + kTeleportJump;
            allowed = target <= kTeleportBound;
        } else {
            target = enemyX - kTeleportJump;
            allowed = target >= -kTeleportBound;
        }
        if (allowed) {
            transform().SetPosition({target, here.y, 0});
            TurnAround();
            hasTeleported = true;
            SetAnimBool("hit", false);
        }
    }
    // A refused jump still costs the whole cooldown.
    teleportCoolDown = startTeleportCoolDown;
    doTeleportCDown = true;
}

void Player::TeleportCoolDown() {
    if (teleportCoolDown <= 0)
        doTeleportCDown = false;
    else
        teleportCoolDown -= world().time().deltaTime;
}

// --- Punch combo -----------------------------------------------------------------------------

// The combo timers advance only here, in frames in which the hero takes input.
void Player::Punch() {
    if (doPunchCDown) {
        if (punchCoolDown <= 0) {
            SetAnimBool("punch3", false);
            doPunchCDown = false;
        } else {
            punchCoolDown -= world().time().deltaTime;
        }
    } else if (world().input().GetKeyDown(Key::F)) {
        PunchPress();
    }

    if (punchCombo) {
        if (punchTime <= 0) {
            if (punchNum == 2) SetAnimBool("punch2", false);
            if (punchNum == 1) SetAnimBool("punch1", false);
            punchCombo = false;
            punchNum = 0;
        } else {
            punchTime -= world().time().deltaTime;
        }
    }
}

void Player::CallPunch() {
    if (FightRunning() && !Staggered() && !doPunchCDown) PunchPress();
}

void Player::PunchPress() {
    // From any other state (block, charge...) the press still fires and counts.
    if (_pState == State::Idle || _pState == State::Move || _pState == State::Attack) {
        _pState = State::Attack;
        lockMove = true;
        SetAnimBool("move", false);
    }
    FireAnimTrigger("punch");
    punchTime = startPunchTime;
    punchNum = punchNum < 3 ? punchNum + 1 : 1;
    if (punchNum == 3) {
        doPunchCDown = true;
        punchCoolDown = startPunchCoolDown;
    }
    if (!punchCombo) {
        SetAnimBool("punch1", true);
        SetAnimBool("punch2", true);
        SetAnimBool("punch3", true);
        punchCombo = true;
    }
}

// --- Sub-attacks -----------------------------------------------------------------------------

void Player::SubAttack1() {
    if (world().input().GetKeyDown(Key::G) && energy >= kSub1Cost && IsFree()) {
        lockMove = true;
        SetAnimBool("move", false);
        _pState = State::SubAttack1;
        FireAnimTrigger("surova");
        pProjHitStrength = pSub1HitStrength;
    }
}

void Player::CallSubAttack1() {
    if (FightRunning() && !Staggered() && energy >= kSub1Cost && IsFree()) {
        lockMove = true;
        SetAnimBool("move", false);
        _pState = State::SubAttack1;
        FireAnimTrigger("surova");
        pProjHitStrength = pSub1HitStrength;
    }
}

void Player::SubAttack2() {
    if (world().input().GetKeyDown(Key::V) && energy >= kSub2Cost && IsFree()) {
        lockMove = true;
        SetAnimBool("move", false);
        _pState = State::SubAttack2;
        FireAnimTrigger("subattack2");
        pProjHitStrength = pSub2HitStrength;
    }
}

void Player::CallSubAttack2() {
    if (FightRunning() && !Staggered() && energy >= kSub2Cost && IsFree()) {
        lockMove = true;
        SetAnimBool("move", false);
        _pState = State::SubAttack2;
        FireAnimTrigger("subattack2");
        pProjHitStrength = pSub2HitStrength;
    }
}

// thePSub is written before the shot exists: the shot reads it when it wakes.
void Player::DoSubAttack1() {
    thePSub = 1;
    if (subAttack1)
        if (GameObject* muzzle = kiShotStart.Get())
            world().Instantiate(*subAttack1, muzzle->transform().Position());
    energy -= kSub1Cost;
}

void Player::DoSubAttack2() {
    thePSub = 2;
    if (subAttack2)
        if (GameObject* muzzle = kiShotStart.Get())
            world().Instantiate(*subAttack2, muzzle->transform().Position());
    energy -= kSub2Cost;
}

// --- Damage ----------------------------------------------------------------------------------

void Player::PlayerHit() {
    GameManager* gm = Director();
    if (gm) gm->PlayPunchSoundFE();
    if (gm) gm->StopChargeSoundC();
    pLife -= _pState == State::Block ? Enemy::ePunchStrength * 0.5f : Enemy::ePunchStrength;

    if (_pState != State::Hit && _pState != State::Block) {
        _pState = State::Hit;
        SetAnimBool("hit", true);
        if (pFacingRight == Enemy::eFacingRight) TurnAround();
        SetAnimBool("move", false);
        doPunchCDown = false;
        CancelActions();
    }

    if (punchEffect)
        if (GameObject* fist = punchPoint.Get())
            world().Instantiate(*punchEffect, fist->transform().Position());
}

void Player::PlayerProjectileHit() {
    if (GameManager* gm = Director()) gm->StopChargeSoundC();
    pMinusProjBlock = _pState == State::Block ? kBlockedShotReduction : 0;
    if (_pState == State::Flyback) return;

    _pState = State::Flyback;
    playerFlybackOver = false;
    if (pFacingRight == Enemy::eFacingRight) TurnAround();
    SetAnimBool("move", false);
    FireAnimTrigger("projhit");
    SetAnimBool("prohit", true);
    doPunchCDown = false;
    doPlayerFlyback = true;
    CancelActions();

    if (!GameManager::gameOver) pLife -= Enemy::eProjHitStrength - pMinusProjBlock;
}

void Player::CancelActions() {
    ResetAnimTrigger("punch");
    SetAnimBool("block", false);
    SetAnimBool("charge", false);
    StopRoutine(kChargeRoutine);
    ResetAnimTrigger("kishot");
    ResetAnimTrigger("surova");
    ResetAnimTrigger("subattack2");
}

void Player::PunchHit() {
    GameObject* fist = pPunchPos.Get();
    if (!fist) return;
    Collider2D* found = Physics2D::OverlapCircle(world(), fist->transform().Position().xy(),
                                                 pPunchRange, enemyLayerMask);
    enemyToPunch =
        found ? ComponentRef<Collider2D>(found->Object(), found) : ComponentRef<Collider2D>();
    if (found && found->gameObject().tag == "Enemy")
        if (GameObject* foe = enemy.Get())
            if (auto* e = foe->GetComponent<Enemy>()) e->EnemyHit();
}

// --- Fly-back --------------------------------------------------------------------------------

void Player::PlayerFlyBack() {
    if (Rigidbody2D* body = rigidBody.Get())
        body->SetVelocity({pFacingRight ? -kFlyBackSpeed : kFlyBackSpeed, body->velocity().y});
}

void Player::StopFlyBack() {
    doPlayerFlyback = false;
    if (Rigidbody2D* body = rigidBody.Get()) body->SetVelocity({0, 0});
    flyBCoolDTime = startFlyBCoolDTime;
    doFlyBCoolD = true;
    playerDown = true;
    // The lost fight freezes on the fallen hero.
    if (GameManager::gameOver) world().time().timeScale = 0;
}

void Player::EndOfFight() {
    if (pLife <= 0 && !gameAlreadyOver) {
        SetAnimBool("hit", false);
        SetAnimBool("gameover", true);
    }
    if (nowCharging && !gameAlreadyOver) {
        if (GameManager* gm = Director()) gm->StopChargeSoundC();
        StopRoutine(kChargeRoutine);
    }
    gameAlreadyOver = true;
}

// --- Helpers ---------------------------------------------------------------------------------

bool Player::FightRunning() {
    return !GameManager::gameOver && !GameManager::gamePaused && !GameManager::gameStart;
}

bool Player::IsFree() {
    return _pState == State::Idle || _pState == State::Move;
}

bool Player::Staggered() {
    return _pState == State::Hit || _pState == State::Down || _pState == State::Flyback;
}

GameManager* Player::Director() {
    if (!gameManager) gameManager = world().FindRefWithTag("GameManage");
    GameObject* o = gameManager.Get();
    return o ? o->GetComponent<GameManager>() : nullptr;
}

void Player::SetAnimBool(const char* name, bool value) {
    if (Animator* a = animator.Get()) a->SetBool(name, value);
}

void Player::FireAnimTrigger(const char* name) {
    if (Animator* a = animator.Get()) a->SetTrigger(name);
}

void Player::ResetAnimTrigger(const char* name) {
    if (Animator* a = animator.Get()) a->ResetTrigger(name);
}

}  // namespace ember::game
