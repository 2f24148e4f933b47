/*
 * Sets the hero up for a fight and runs its frame loop and walking. Start fills the shared
 * FightState with starting values and the strengths for this pairing. Update then polls the
 * actions while the fight runs and keeps the timers, and FixedUpdate turns the current state into
 * velocity. The state in _pState ties it together: actions and blows set it, animation hooks bring
 * it back to Idle, and walking is allowed only in Move with lockMove off.
 */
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
constexpr float kCloseDistance = 1.06f;  // nearer than this, walking into the enemy stops

// Child indices start at zero, so 1 is the second child. A null child gives an empty reference,
// which users of the punch points test before use.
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
    // When no enemy is found here, the flag stays false and LookForEnemy keeps searching from
    // Update.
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

    // The row depends only on the difference of the two numbers: hero 5 against enemy 3 looks up
    // 2, and so does hero 4 against enemy 2.
    const DifficultyRow& row = DifficultyFor(fight().theHero - fight().theEnemy);
    fight()._difficulty = row.difficulty;
    fight().pPunchStrength = row.pPunchStrength;
    fight().pSub1HitStrength = row.pSub1HitStrength;
    fight().pSub2HitStrength = row.pSub2HitStrength;
    fight().coinAward = row.coinAward;
    spdlog::debug("{}", row.logName);

    fight().lockMove = false;
    // Only the flag is set, not the scale, so the object must already be drawn facing right;
    // TurnAround flips both together from here on.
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
        // A beaten hero is thrown as if by a shot. Once gameOver is set ReactToShot takes no more
        // life, and while the state is Flyback the repeated calls from later frames return early.
        if (fight().pLife <= 0 && !fight().gamePaused) PlayerProjectileHit();
        if (fight().gamePaused) {
            // A pause ends a charge by stopping both its animation and its routine, and walking
            // stays locked until Move sees no input.
            fight().lockMove = true;
            SetAnimBool(params::kCharge, false);
            StopRoutine(kChargeRoutine);
        }
    } else {
        GetPlayerInput();
        AdvanceDownTimer();
    }

    // From here on the steps run whether or not the fight is running; EndOfFight depends on that,
    // since gameOver makes FightRunning false.
    UpdateRunDust();
    if (fight().doTeleportCDown) TeleportCoolDown();
    if (fight().gameOver) EndOfFight();

    // Same centre and radius as the overlap query in PunchHit, so the circle shows the punch's
    // real reach.
    if (GameObject* fist = pPunchPos.Get())
        DebugDraw::WireCircle(world(), fist->transform().Position().xy(), pPunchRange,
                              Color{255, 0, 0, 255});
}

void Player::LookForEnemy() {
    // This test repeats whenever the reference is empty, so a later enemy object is picked up too;
    // the enemyFound search below stops after its first success.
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

// Counts down the time on the ground that StopFlyBack starts, one second by default. It runs only
// while the fight does, so a pause holds it.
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
    // dustOn remembers what was last asked of the particles, so they start and stop once per
    // change of state, not every frame.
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
    // Standing also clears the vertical velocity, while walking keeps it. An input of -1 at speed
    // 5 gives -5 across.
    if (stand)
        body->SetVelocity({0, 0});
    else
        body->SetVelocity({fight().horizontalInput * moveSpeed, body->velocity().y});

    if (fight().horizontalInput != 0) {
        // The state changes after the velocity was set, so the hero starts moving on the next
        // fixed step.
        if (fight()._pState == State::Idle && !fight().lockMove) {
            fight()._pState = State::Move;
            SetAnimBool(params::kMove, true);
        }
    } else {
        SetAnimBool(params::kMove, false);
        // An action's lock is lifted only with the direction released: a player who holds it
        // through a punch must let go before walking again. _pState stays Move until the idle
        // animation's hook resets it.
        fight().lockMove = false;
    }
}

// The order decides between keys held together: Block or Charge leaves the free states, so the
// later actions that need IsFree are refused in the same frame. While staggered, nothing below the
// check runs, the punch timers included.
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

// The flag and the mirrored x scale must change together, because walking, blows and the fly-back
// all go by the flag.
void Player::TurnAround() {
    fight().pFacingRight = !fight().pFacingRight;
    Vec3 s = transform().LocalScale();
    transform().SetLocalScale({-s.x, s.y, s.z});
}

// --- Helpers ---------------------------------------------------------------------------------

bool Player::FightRunning() {
    return !fight().gameOver && !fight().gamePaused && !fight().gameStart;
}

// Not the opposite of Staggered: Block, Charge, Attack and both sub-attacks are neither free nor
// staggered.
bool Player::IsFree() {
    return fight()._pState == State::Idle || fight()._pState == State::Move;
}

bool Player::Staggered() {
    return fight()._pState == State::Hit || fight()._pState == State::Down ||
           fight()._pState == State::Flyback;
}

// Looks the director up again when the reference is empty. The result can still be null, so
// callers test it before playing a sound.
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
