// The hero's damage: blows taken, its own punch landing, the fly-back and the defeat.
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/data/GameNames.hpp"
#include "game/data/GameState.hpp"
#include "game/fight/Enemy.hpp"
#include "game/fight/Player.hpp"
#include "game/match/GameManager.hpp"

namespace ember::game {

namespace {

constexpr float kFlyBackSpeed = 10;
// A blocked shot loses this fixed amount, whereas a blocked punch loses half its damage.
constexpr float kBlockedShotReduction = 5;

}  // namespace

// --- Damage ----------------------------------------------------------------------------------

void Player::TakeBlow(const Blow& blow) {
    if (blow.kind == Blow::Kind::Punch)
        ReactToPunch(blow);
    else
        ReactToShot(blow);
}

void Player::PlayerHit() {
    // The fist position only places the hit effect; without a punch point the blow still lands,
    // with no effect shown.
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
    // Life is taken before the state is looked at for a pose, so a punch hurts in every state;
    // blocked, a blow of 10 costs 5.
    fight().pLife -= fight()._pState == State::Block ? blow.damage * 0.5f : blow.damage;

    // A hero being thrown or lying takes the damage but no hurt pose: "hit" set now would
    // outlive the fly-back and hold the hero in the hurt pose once it is up.
    const State s = fight()._pState;
    // A hero already in Hit does not restart the pose, and a blocking one keeps its guard and its
    // running actions.
    if (s != State::Hit && s != State::Block && s != State::Flyback) {
        fight()._pState = State::Hit;
        SetAnimBool(params::kHit, true);
        // Equal flags mean both look the same way, so the hero turns to look opposite to the
        // enemy.
        if (fight().pFacingRight == fight().eFacingRight) TurnAround();
        SetAnimBool(params::kMove, false);
        doPunchCDown = false;
        CancelActions();
    }

    if (punchEffect && blow.origin) world().Instantiate(*punchEffect, *blow.origin);
}

void Player::ReactToShot(const Blow& blow) {
    if (GameManager* gm = Director()) gm->StopChargeSoundC();
    // Must be read before the state becomes Flyback, or the block would be forgotten. A blocked
    // shot of 20 costs 15 and still throws the hero.
    pMinusProjBlock = fight()._pState == State::Block ? kBlockedShotReduction : 0;
    // A second shot during the throw does nothing more, neither damage nor a new throw.
    if (fight()._pState == State::Flyback) return;

    fight()._pState = State::Flyback;
    // Keeps PIdleBehavior from freeing the hero early; PFlyBackBehavior sets it again at the end.
    fight().playerFlybackOver = false;
    SetAnimBool(params::kHit, false);  // a hurt pose from just before the shot ends here
    // The turn comes before the throw because PlayerFlyBack takes its direction from the facing
    // flag.
    if (fight().pFacingRight == fight().eFacingRight) TurnAround();
    SetAnimBool(params::kMove, false);
    FireAnimTrigger(params::kProjHit);
    SetAnimBool(params::kProHit, true);
    doPunchCDown = false;
    doPlayerFlyback = true;
    CancelActions();

    if (!fight().gameOver) fight().pLife -= blow.damage - pMinusProjBlock;
}

// A trigger still pending would fire its action after the reaction, so each is reset. The button
// holds are left alone, so a held block or charge can resume once the hero is free.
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
    // A miss stores an empty reference, so the target of an earlier punch does not linger.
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
    // Throws the hero backwards, at -10 when it faces right. It is applied on every fixed step
    // until StopFlyBack, keeping the vertical velocity.
    if (Rigidbody2D* body = rigidBody.Get())
        body->SetVelocity(
            {fight().pFacingRight ? -kFlyBackSpeed : kFlyBackSpeed, body->velocity().y});
}

void Player::StopFlyBack() {
    // Cleared along with the velocity; left set, the next fixed step would start the throw again.
    doPlayerFlyback = false;
    if (Rigidbody2D* body = rigidBody.Get()) body->SetVelocity({0, 0});
    // The time on the ground starts now, and AdvanceDownTimer ends it.
    flyBCoolDTime = startFlyBCoolDTime;
    doFlyBCoolD = true;
    fight().playerDown = true;
    // The lost fight freezes on the fallen hero.
    if (fight().gameOver) world().time().timeScale = 0;
}

// Called every frame once the fight is over, but acts only on the first: gameAlreadyOver is set
// last because both tests read it. A hero with life left gets no defeat pose.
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

}  // namespace ember::game
