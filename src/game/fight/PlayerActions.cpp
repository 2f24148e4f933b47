// The hero's actions: block, charge, teleport, the punch combo and the sub-attacks.
#include <spdlog/spdlog.h>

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

constexpr float kTeleportJump = 2;
constexpr float kTeleportBound = 5.65f;
// A full 100 energy pays for two small shots, leaving 20, or for one big shot, leaving 35.
constexpr int kSub1Cost = 40;
constexpr int kSub2Cost = 65;
// Seconds per point of energy: 20 points a second, so the 40 spent on a small shot come back in
// about two seconds.
constexpr float kChargeStep = 0.05f;

}  // namespace

// --- Block -----------------------------------------------------------------------------------

// Keys and on-screen buttons share one path per action: the key poll runs only while the fight
// runs and the hero is not staggered, which the buttons check for themselves.
void Player::Block() {
    // Repeating this every frame of a hold is harmless, as BeginBlock refuses once the state is
    // Block. It also raises the block again when a held key outlasts a hit.
    const Input& in = world().input();
    if (in.GetKey(Key::E) || fight().blockHold) BeginBlock();
    if (in.GetKeyUp(Key::E)) EndBlock();
}

// The hold is noted even when the fight is not running, so the key poll starts the block once it
// does. No stagger check is needed here, because BeginBlock requires a free hero.
void Player::CallBlock() {
    fight().blockHold = true;
    if (FightRunning()) BeginBlock();
}

void Player::StopBlock() {
    EndBlock();
    fight().blockHold = false;
}

void Player::BeginBlock() {
    if (!IsFree()) return;
    SetAnimBool(params::kMove, false);
    fight()._pState = State::Block;
    SetAnimBool(params::kBlock, true);
}

// The state stays Block here; it returns to Idle when the animator enters its idle state.
void Player::EndBlock() {
    fight().lockMove = true;
    SetAnimBool(params::kBlock, false);
}

// --- Charge ----------------------------------------------------------------------------------

void Player::Charge() {
    const Input& in = world().input();
    // IsFree keeps a held key from restarting the sound and the routine each frame, since the
    // first BeginCharge moves the state to Charge.
    if ((in.GetKey(Key::C) || fight().chargeHold) && IsFree()) BeginCharge();
    if (in.GetKeyUp(Key::C)) EndCharge();
}

void Player::CallCharge() {
    if (!FightRunning()) return;
    // Set before the IsFree test, so a button held during another action starts the charge from
    // the poll as soon as the hero is free.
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
        // Testing before adding stops the gain at the cap: 99 becomes 100, and the next pass ends
        // the routine. The Charge state and animation last until the key or button is released.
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
    // GetKey is true for the whole hold, so hasTeleported limits a press to one jump; releasing
    // the key clears it.
    if (in.GetKey(Key::T)) TryTeleport();
    if (in.GetKeyUp(Key::T)) hasTeleported = false;
}

void Player::CallTeleport() {
    if (FightRunning() && !Staggered()) TryTeleport();
}

void Player::TryTeleport() {
    if (!hasTeleported && IsFree() && !fight().doTeleportCDown) DoTeleport();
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
        // The jump lands 2 beyond the enemy, on its far side, if that is within the bound. From 0
        // with the enemy at 3 the target is 5 and allowed; with the enemy at 4 it is 6, past 5.65,
        // and refused. Equal positions take the leftward branch.
        if (here.x < enemyX) {
            target = enemyX + kTeleportJump;
            allowed = target <= kTeleportBound;
        } else {
            target = enemyX - kTeleportJump;
            allowed = target >= -kTeleportBound;
        }
        if (allowed) {
            transform().SetPosition({target, here.y, 0});
            // Having passed the enemy, the hero turns to face back. This is a flip, not an aim: a
            // hero who had its back to the enemy still has it there.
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
    // Presses during the cooldown after a third punch are dropped, not queued.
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

    // Each press reopens a window of 0.3 seconds by default; when it runs out the chain restarts
    // from the first punch. The third punch's flag is left to the cooldown above, which at 0.7
    // seconds outlasts the window.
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

// Repeats the checks that GetPlayerInput and Punch make for the key, as a button press arrives
// outside that path.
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
    // Steps 1, 2, 3 and then back to 1. The wrap is needed because a hit can clear the cooldown
    // while the count still stands at 3.
    punchNum = punchNum < 3 ? punchNum + 1 : 1;
    if (punchNum == 3) {
        doPunchCDown = true;
        punchCoolDown = startPunchCoolDown;
    }
    // All three flags go up with the first press of a chain, so later presses only fire the
    // trigger; Punch lowers the flag of the step where the chain stopped.
    if (!punchCombo) {
        SetAnimBool(params::kPunch1, true);
        SetAnimBool(params::kPunch2, true);
        SetAnimBool(params::kPunch3, true);
        punchCombo = true;
    }
}

// --- Sub-attacks -----------------------------------------------------------------------------

void Player::SubAttack1() {
    if (world().input().GetKeyDown(Key::G)) BeginSubAttack(1);
}

void Player::CallSubAttack1() {
    if (FightRunning() && !Staggered()) BeginSubAttack(1);
}

void Player::SubAttack2() {
    if (world().input().GetKeyDown(Key::V)) BeginSubAttack(2);
}

void Player::CallSubAttack2() {
    if (FightRunning() && !Staggered()) BeginSubAttack(2);
}

void Player::BeginSubAttack(int which) {
    const bool big = which == 2;
    // Energy is only checked here and is paid when the shot leaves. The cost itself is enough: 40
    // allows the small shot, and 64 still refuses the big one.
    if (fight().energy < (big ? kSub2Cost : kSub1Cost) || !IsFree()) return;
    fight().lockMove = true;
    SetAnimBool(params::kMove, false);
    fight()._pState = big ? State::SubAttack2 : State::SubAttack1;
    FireAnimTrigger(big ? params::kSubAttack2 : params::kSurova);
    // Both shot sizes share this field, so it must be set for the chosen size before the animation
    // launches the shot.
    fight().pProjHitStrength = big ? fight().pSub2HitStrength : fight().pSub1HitStrength;
}

// thePSub is written before the shot exists: the shot reads it when it wakes.
void Player::DoSubAttack1() {
    fight().thePSub = 1;
    if (subAttack1)
        if (GameObject* muzzle = kiShotStart.Get())
            world().Instantiate(*subAttack1, muzzle->transform().Position());
    // Paid even when the template or the muzzle is absent and no shot appears.
    fight().energy -= kSub1Cost;
}

void Player::DoSubAttack2() {
    fight().thePSub = 2;
    if (subAttack2)
        if (GameObject* muzzle = kiShotStart.Get())
            world().Instantiate(*subAttack2, muzzle->transform().Position());
    fight().energy -= kSub2Cost;
}

}  // namespace ember::game
