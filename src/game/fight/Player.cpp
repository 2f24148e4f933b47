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
#include "game/data/GameNames.hpp"
#include "game/data/GameState.hpp"
#include "game/fight/DifficultyRule.hpp"
#include "game/fight/Enemy.hpp"
#include "game/match/GameManager.hpp"

namespace ember::game {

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
    fight().horizontalInput = 0;
    enemy = world().FindRefWithTag(tags::kEnemy);
    if (enemy) enemyFound = true;
    rigidBody = gameObject().GetComponentRef<Rigidbody2D>();
    animator = gameObject().GetComponentRef<Animator>();
    gameManager = world().FindRefWithTag(tags::kGameManage);
    fight()._pState = State::Idle;
    moveSpeed = kMoveSpeed;
    fight().energy = 100;
    fight().pLife = 100;
    pPunchPos = SecondChild(gameObject());
    if (enemy) punchPoint = SecondChild(*enemy.Get());
    fight().chargeHold = false;
    fight().blockHold = false;
    spdlog::debug("The Hero: {} - The Enemy: {} chosenHero: {} - chosenEnemy: {}", fight().theHero,
                  fight().theEnemy, selection().chosenHero, selection().chosenEnemy);

    const DifficultyRow& row = DifficultyFor(fight().theHero - fight().theEnemy);
    fight()._difficulty = row.difficulty;
    fight().pPunchStrength = row.pPunchStrength;
    fight().pSub1HitStrength = row.pSub1HitStrength;
    fight().pSub2HitStrength = row.pSub2HitStrength;
    fight().coinAward = row.coinAward;
    spdlog::debug("{}", row.logName);

    fight().lockMove = false;
    fight().pFacingRight = true;
    fight().playerFlybackOver = true;
    fight().playerDown = false;
    fight().thePSub = 1;
    fight().doTeleportCDown = false;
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
        if (fight().pLife <= 0 && !fight().gamePaused) PlayerProjectileHit();
        if (fight().gamePaused) {
            fight().lockMove = true;
            SetAnimBool(params::kCharge, false);
            StopRoutine(kChargeRoutine);
        }
    } else {
        GetPlayerInput();
        AdvanceDownTimer();
    }

    UpdateRunDust();
    if (fight().doTeleportCDown) TeleportCoolDown();
    if (fight().gameOver) EndOfFight();

    if (GameObject* fist = pPunchPos.Get())
        DebugDraw::WireCircle(world(), fist->transform().Position().xy(), pPunchRange,
                              Color{255, 0, 0, 255});
}

void Player::LookForEnemy() {
    if (!enemy) {
        enemy = world().FindRefWithTag(tags::kEnemy);
        if (enemy) punchPoint = SecondChild(*enemy.Get());
    }
    if (!enemyFound) {
        ObjectRef found = world().FindRefWithTag(tags::kEnemy);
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
        SetAnimBool(params::kProHit, false);
        doFlyBCoolD = false;
        fight().playerDown = false;
    } else {
        flyBCoolDTime -= world().time().deltaTime;
    }
}

void Player::UpdateRunDust() {
    if (fight()._pState == State::Move && !dustOn) {
        if (runDust) runDust->Play();
        dustOn = true;
    } else if (fight()._pState != State::Move && dustOn) {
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

    bool stand = fight()._pState != State::Move || fight().lockMove;
    // Back to back or face to face and close: neither walks into or away through the other.
    if (!stand && foe && std::fabs(heroX - foe->transform().Position().x) <= kCloseDistance &&
        fight().pFacingRight != fight().eFacingRight)
        stand = true;
    if (stand)
        body->SetVelocity({0, 0});
    else
        body->SetVelocity({fight().horizontalInput * moveSpeed, body->velocity().y});

    if (fight().horizontalInput != 0) {
        if (fight()._pState == State::Idle && !fight().lockMove) {
            fight()._pState = State::Move;
            SetAnimBool(params::kMove, true);
        }
    } else {
        SetAnimBool(params::kMove, false);
        fight().lockMove = false;
    }
}

void Player::GetPlayerInput() {
    if (fight()._pState == State::Move) FlipPlayer(fight().horizontalInput);
    if (Staggered()) return;
    Block();
    Charge();
    Teleport();
    Punch();
    SubAttack1();
    SubAttack2();
}

void Player::FlipPlayer(float horizontal) {
    if ((horizontal > 0 && !fight().pFacingRight) || (horizontal < 0 && fight().pFacingRight))
        TurnAround();
}

void Player::TurnAround() {
    fight().pFacingRight = !fight().pFacingRight;
    Vec3 s = transform().LocalScale();
    transform().SetLocalScale({-s.x, s.y, s.z});
}

// --- Block -----------------------------------------------------------------------------------

void Player::Block() {
    const Input& in = world().input();
    if ((in.GetKey(Key::E) || fight().blockHold) && IsFree()) {
        SetAnimBool(params::kMove, false);
        fight()._pState = State::Block;
        SetAnimBool(params::kBlock, true);
    }
    if (in.GetKeyUp(Key::E)) {
        fight().lockMove = true;
        SetAnimBool(params::kBlock, false);
    }
}

void Player::CallBlock() {
    fight().blockHold = true;
    if (FightRunning() && IsFree()) {
        SetAnimBool(params::kMove, false);
        fight()._pState = State::Block;
        SetAnimBool(params::kBlock, true);
    }
}

void Player::StopBlock() {
    fight().lockMove = true;
    SetAnimBool(params::kBlock, false);
    fight().blockHold = false;
}

// --- Charge ----------------------------------------------------------------------------------

void Player::Charge() {
    const Input& in = world().input();
    if ((in.GetKey(Key::C) || fight().chargeHold) && IsFree()) BeginCharge();
    if (in.GetKeyUp(Key::C)) EndCharge();
}

void Player::CallCharge() {
    if (!FightRunning()) return;
    fight().chargeHold = true;
    if (IsFree()) {
        spdlog::debug("CHARGE");
        BeginCharge();
    }
}

void Player::StopCharge() {
    fight().chargeHold = false;
    EndCharge();
}

void Player::BeginCharge() {
    if (GameManager* gm = Director()) gm->PlayChargeSoundC();
    SetAnimBool(params::kMove, false);
    fight()._pState = State::Charge;
    SetAnimBool(params::kCharge, true);
    StartRoutine(kChargeRoutine, ChargeEnergy());
    nowCharging = true;
}

void Player::EndCharge() {
    if (GameManager* gm = Director()) gm->StopChargeSoundC();
    fight().lockMove = true;
    SetAnimBool(params::kCharge, false);
    StopRoutine(kChargeRoutine);
    nowCharging = false;
}

Routine Player::ChargeEnergy() {
    while (true) {
        if (fight().energy >= 100) {
            nowCharging = false;
            co_return;
        }
        fight().energy += 1;
        if (fight().gameOver) nowCharging = false;
        co_await WaitForSeconds{kChargeStep};
    }
}

// --- Teleport --------------------------------------------------------------------------------

void Player::Teleport() {
    const Input& in = world().input();
    if (in.GetKey(Key::T) && !hasTeleported && IsFree() && !fight().doTeleportCDown) DoTeleport();
    if (in.GetKeyUp(Key::T)) hasTeleported = false;
}

void Player::CallTeleport() {
    if (FightRunning() && !Staggered() && !hasTeleported && IsFree() && !fight().doTeleportCDown)
        DoTeleport();
}

void Player::StopTeleport() {
    hasTeleported = false;
}

void Player::DoTeleport() {
    if (GameManager* gm = Director()) gm->PlayTeleportSoundF();
    fight().lockMove = true;
    SetAnimBool(params::kMove, false);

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
            SetAnimBool(params::kHit, false);
        }
    }
    // A refused jump still costs the whole cooldown.
    fight().teleportCoolDown = startTeleportCoolDown;
    fight().doTeleportCDown = true;
}

void Player::TeleportCoolDown() {
    if (fight().teleportCoolDown <= 0)
        fight().doTeleportCDown = false;
    else
        fight().teleportCoolDown -= world().time().deltaTime;
}

// --- Punch combo -----------------------------------------------------------------------------

// The combo timers advance only here, in frames in which the hero takes input.
void Player::Punch() {
    if (doPunchCDown) {
        if (punchCoolDown <= 0) {
            SetAnimBool(params::kPunch3, false);
            doPunchCDown = false;
        } else {
            punchCoolDown -= world().time().deltaTime;
        }
    } else if (world().input().GetKeyDown(Key::F)) {
        PunchPress();
    }

    if (punchCombo) {
        if (punchTime <= 0) {
            if (punchNum == 2) SetAnimBool(params::kPunch2, false);
            if (punchNum == 1) SetAnimBool(params::kPunch1, false);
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
    // A press while blocking is dropped: fired now, it would play on release of the block.
    if (fight()._pState == State::Block) return;
    ++fight().tally.heroPunches;  // every punch that fires, from keys, buttons or the bot
    // From any other state (charge...) the press still fires and counts.
    if (fight()._pState == State::Idle || fight()._pState == State::Move ||
        fight()._pState == State::Attack) {
        fight()._pState = State::Attack;
        fight().lockMove = true;
        SetAnimBool(params::kMove, false);
    }
    FireAnimTrigger(params::kPunch);
    punchTime = startPunchTime;
    punchNum = punchNum < 3 ? punchNum + 1 : 1;
    if (punchNum == 3) {
        doPunchCDown = true;
        punchCoolDown = startPunchCoolDown;
    }
    if (!punchCombo) {
        SetAnimBool(params::kPunch1, true);
        SetAnimBool(params::kPunch2, true);
        SetAnimBool(params::kPunch3, true);
        punchCombo = true;
    }
}

// --- Sub-attacks -----------------------------------------------------------------------------

void Player::SubAttack1() {
    if (world().input().GetKeyDown(Key::G) && fight().energy >= kSub1Cost && IsFree()) {
        fight().lockMove = true;
        SetAnimBool(params::kMove, false);
        fight()._pState = State::SubAttack1;
        FireAnimTrigger(params::kSurova);
        fight().pProjHitStrength = fight().pSub1HitStrength;
    }
}

void Player::CallSubAttack1() {
    if (FightRunning() && !Staggered() && fight().energy >= kSub1Cost && IsFree()) {
        fight().lockMove = true;
        SetAnimBool(params::kMove, false);
        fight()._pState = State::SubAttack1;
        FireAnimTrigger(params::kSurova);
        fight().pProjHitStrength = fight().pSub1HitStrength;
    }
}

void Player::SubAttack2() {
    if (world().input().GetKeyDown(Key::V) && fight().energy >= kSub2Cost && IsFree()) {
        fight().lockMove = true;
        SetAnimBool(params::kMove, false);
        fight()._pState = State::SubAttack2;
        FireAnimTrigger(params::kSubAttack2);
        fight().pProjHitStrength = fight().pSub2HitStrength;
    }
}

void Player::CallSubAttack2() {
    if (FightRunning() && !Staggered() && fight().energy >= kSub2Cost && IsFree()) {
        fight().lockMove = true;
        SetAnimBool(params::kMove, false);
        fight()._pState = State::SubAttack2;
        FireAnimTrigger(params::kSubAttack2);
        fight().pProjHitStrength = fight().pSub2HitStrength;
    }
}

// thePSub is written before the shot exists: the shot reads it when it wakes.
void Player::DoSubAttack1() {
    fight().thePSub = 1;
    if (subAttack1)
        if (GameObject* muzzle = kiShotStart.Get())
            world().Instantiate(*subAttack1, muzzle->transform().Position());
    fight().energy -= kSub1Cost;
}

void Player::DoSubAttack2() {
    fight().thePSub = 2;
    if (subAttack2)
        if (GameObject* muzzle = kiShotStart.Get())
            world().Instantiate(*subAttack2, muzzle->transform().Position());
    fight().energy -= kSub2Cost;
}

// --- Damage ----------------------------------------------------------------------------------

void Player::TakeBlow(const Blow& blow) {
    if (blow.kind == Blow::Kind::Punch)
        ReactToPunch(blow);
    else
        ReactToShot(blow);
}

void Player::PlayerHit() {
    std::optional<Vec3> fist;
    if (GameObject* p = punchPoint.Get()) fist = p->transform().Position();
    TakeBlow({Blow::Side::Enemy, Blow::Kind::Punch, fight().ePunchStrength, fist});
}

void Player::PlayerProjectileHit() {
    TakeBlow({Blow::Side::Enemy, Blow::Kind::Shot, fight().eProjHitStrength, std::nullopt});
}

void Player::ReactToPunch(const Blow& blow) {
    GameManager* gm = Director();
    if (gm) gm->PlayPunchSoundFE();
    if (gm) gm->StopChargeSoundC();
    fight().pLife -= fight()._pState == State::Block ? blow.damage * 0.5f : blow.damage;

    // A hero being thrown or lying takes the damage but no hurt pose: "hit" set now would
    // outlive the fly-back and hold the hero in the hurt pose once it is up.
    const State s = fight()._pState;
    if (s != State::Hit && s != State::Block && s != State::Flyback) {
        fight()._pState = State::Hit;
        SetAnimBool(params::kHit, true);
        if (fight().pFacingRight == fight().eFacingRight) TurnAround();
        SetAnimBool(params::kMove, false);
        doPunchCDown = false;
        CancelActions();
    }

    if (punchEffect && blow.origin) world().Instantiate(*punchEffect, *blow.origin);
}

void Player::ReactToShot(const Blow& blow) {
    if (GameManager* gm = Director()) gm->StopChargeSoundC();
    pMinusProjBlock = fight()._pState == State::Block ? kBlockedShotReduction : 0;
    if (fight()._pState == State::Flyback) return;

    fight()._pState = State::Flyback;
    fight().playerFlybackOver = false;
    SetAnimBool(params::kHit, false);  // a hurt pose from just before the shot ends here
    if (fight().pFacingRight == fight().eFacingRight) TurnAround();
    SetAnimBool(params::kMove, false);
    FireAnimTrigger(params::kProjHit);
    SetAnimBool(params::kProHit, true);
    doPunchCDown = false;
    doPlayerFlyback = true;
    CancelActions();

    if (!fight().gameOver) fight().pLife -= blow.damage - pMinusProjBlock;
}

void Player::CancelActions() {
    ResetAnimTrigger(params::kPunch);
    SetAnimBool(params::kBlock, false);
    SetAnimBool(params::kCharge, false);
    StopRoutine(kChargeRoutine);
    ResetAnimTrigger(params::kKiShot);
    ResetAnimTrigger(params::kSurova);
    ResetAnimTrigger(params::kSubAttack2);
}

void Player::PunchHit() {
    GameObject* fist = pPunchPos.Get();
    if (!fist) return;
    Collider2D* found = Physics2D::OverlapCircle(world(), fist->transform().Position().xy(),
                                                 pPunchRange, enemyLayerMask);
    enemyToPunch =
        found ? ComponentRef<Collider2D>(found->Object(), found) : ComponentRef<Collider2D>();
    // The blow goes to the fighter whose collider the query found.
    if (found && found->gameObject().tag == tags::kEnemy)
        if (auto* e = found->gameObject().GetComponent<Enemy>())
            e->TakeBlow({Blow::Side::Hero, Blow::Kind::Punch, fight().pPunchStrength,
                         fist->transform().Position()});
}

// --- Fly-back --------------------------------------------------------------------------------

void Player::PlayerFlyBack() {
    if (Rigidbody2D* body = rigidBody.Get())
        body->SetVelocity(
            {fight().pFacingRight ? -kFlyBackSpeed : kFlyBackSpeed, body->velocity().y});
}

void Player::StopFlyBack() {
    doPlayerFlyback = false;
    if (Rigidbody2D* body = rigidBody.Get()) body->SetVelocity({0, 0});
    flyBCoolDTime = startFlyBCoolDTime;
    doFlyBCoolD = true;
    fight().playerDown = true;
    // The lost fight freezes on the fallen hero.
    if (fight().gameOver) world().time().timeScale = 0;
}

void Player::EndOfFight() {
    if (fight().pLife <= 0 && !gameAlreadyOver) {
        SetAnimBool(params::kHit, false);
        SetAnimBool(params::kGameOver, true);
    }
    if (nowCharging && !gameAlreadyOver) {
        if (GameManager* gm = Director()) gm->StopChargeSoundC();
        StopRoutine(kChargeRoutine);
    }
    gameAlreadyOver = true;
}

// --- Helpers ---------------------------------------------------------------------------------

bool Player::FightRunning() {
    return !fight().gameOver && !fight().gamePaused && !fight().gameStart;
}

bool Player::IsFree() {
    return fight()._pState == State::Idle || fight()._pState == State::Move;
}

bool Player::Staggered() {
    return fight()._pState == State::Hit || fight()._pState == State::Down ||
           fight()._pState == State::Flyback;
}

GameManager* Player::Director() {
    if (!gameManager) gameManager = world().FindRefWithTag(tags::kGameManage);
    GameObject* o = gameManager.Get();
    return o ? o->GetComponent<GameManager>() : nullptr;
}

void Player::SetAnimBool(std::string_view name, bool value) {
    if (Animator* a = animator.Get()) a->SetBool(name, value);
}

void Player::FireAnimTrigger(std::string_view name) {
    if (Animator* a = animator.Get()) a->SetTrigger(name);
}

void Player::ResetAnimTrigger(std::string_view name) {
    if (Animator* a = animator.Get()) a->ResetTrigger(name);
}

}  // namespace ember::game
