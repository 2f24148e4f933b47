/*
 * Plays the hero by pressing and releasing the director's buttons. Update counts its timers down
 * and decides only when the think timer has run out. The choices are tried in a fixed order, from
 * block and charge to specials, teleport, punch and walking, and the first that applies ends the
 * decision. The held flags mirror the buttons pressed here, so ReleaseAll can let go of them when
 * the fight stops or pauses.
 */
#include "game/fight/HeroAutoplay.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/data/GameNames.hpp"
#include "game/data/GameState.hpp"
#include "game/fight/Enemy.hpp"
#include "game/fight/KiShot.hpp"
#include "game/fight/Player.hpp"
#include "game/match/GameManager.hpp"

namespace ember::game {

namespace {

using State = Character::State;

constexpr float kChargeUntil = 95;
constexpr float kChargeSafeDistance = 3.5f;
constexpr float kTeleportDistance = 5;

}  // namespace

GameManager* HeroAutoplay::Director() {
    if (!director_) director_ = world().FindRefWithTag(tags::kGameManage);
    GameObject* o = director_.Get();
    return o ? o->GetComponent<GameManager>() : nullptr;
}

void HeroAutoplay::ReleaseAll(GameManager& gm) {
    Walk(gm, 0);
    if (blockHeld_) gm.BlockUp();
    if (chargeHeld_) gm.ChargeUp();
    if (teleportHeld_) gm.TeleportUp();
    blockHeld_ = chargeHeld_ = teleportHeld_ = false;
}

void HeroAutoplay::Walk(GameManager& gm, int direction) {
    // One press per change of direction: going from -1 to 1 cancels left, then presses right, and
    // repeating the same direction does nothing.
    if (direction == moveHeld_) return;
    if (moveHeld_ < 0) gm.LeftMoveButtonCancel();
    if (moveHeld_ > 0) gm.RightMoveButtonCancel();
    if (direction < 0) gm.LeftMoveButton();
    if (direction > 0) gm.RightMoveButton();
    moveHeld_ = direction;
}

bool HeroAutoplay::EnemyShotIncoming(float heroX) const {
    return KiShot::FindLive(world(), Blow::Side::Enemy, [&](const KiShot& shot) {
               if (shot.speed == 0) return false;
               // A positive product means the shot moves towards the hero: hero at 2, shot at 6
               // and speed -8 give -4 * -8 = 32, and a distance of 4 is within the default 4.5.
               const float dx = heroX - shot.transform().Position().x;
               return dx * shot.speed > 0 && std::fabs(dx) <= blockDistance;
           }) != nullptr;
}

void HeroAutoplay::Update() {
    FightState& fight = FightOf(world());
    GameManager* gm = Director();
    if (!gm) return;
    if (fight.gameStart || fight.gameOver || fight.gamePaused) {
        ReleaseAll(*gm);
        return;
    }
    // Looked up again only when a restart has replaced them: no tag search every frame.
    if (!hero_) hero_ = world().FindRefWithTag(tags::kPlayer);
    if (!foe_) foe_ = world().FindRefWithTag(tags::kEnemy);
    GameObject* hero = hero_.Get();
    GameObject* foe = foe_.Get();
    if (!hero || !foe) return;

    // A teleport press is a tap: released the frame after.
    if (teleportHeld_) {
        gm->TeleportUp();
        teleportHeld_ = false;
    }

    const float dt = world().time().deltaTime;
    specialTimer_ -= dt;
    comboTimer_ -= dt;
    thinkTimer_ -= dt;
    if (thinkTimer_ > 0) return;
    Random& random = world().random();
    // The random part adds up to one more interval, so decisions come about 0.1 to 0.2 seconds
    // apart by default.
    thinkTimer_ = thinkInterval * (1 + random.Value());

    const float heroX = hero->transform().Position().x;
    const float foeX = foe->transform().Position().x;
    const float distance = std::fabs(foeX - heroX);
    const int towards = foeX > heroX ? 1 : -1;

    // Blocking wins over everything while an enemy shot is on its way.
    const bool incoming = EnemyShotIncoming(heroX);
    if (blockHeld_) {
        if (!incoming) {
            gm->BlockUp();
            blockHeld_ = false;
        }
        return;
    }
    // Raised only when the hero faces the enemy; walking and charging are let go first.
    if (incoming && fight.pFacingRight == (towards > 0)) {
        Walk(*gm, 0);
        if (chargeHeld_) {
            gm->ChargeUp();
            chargeHeld_ = false;
        }
        gm->BlockPress();
        blockHeld_ = true;
        return;
    }

    if (chargeHeld_) {
        if (fight.energy >= kChargeUntil || distance < kChargeSafeDistance) {
            gm->ChargeUp();
            chargeHeld_ = false;
        }
        return;
    }

    // The hero can act only when it is free; walking input is given again after each action.
    if (fight._pState != State::Idle && fight._pState != State::Move) {
        Walk(*gm, 0);
        return;
    }

    if (specialTimer_ <= 0 && distance > 2.5f) {
        // The dearer attack is drawn first; at 70 energy a failed draw still leaves a try at the
        // cheaper one.
        if (fight.energy >= 65 && random.Value() < 0.5f) {
            Walk(*gm, 0);
            gm->SubAttack2Press();
            specialTimer_ = specialCoolDown;
            return;
        }
        if (fight.energy >= 40 && random.Value() < 0.35f) {
            Walk(*gm, 0);
            gm->SubAttack1Press();
            specialTimer_ = specialCoolDown;
            return;
        }
    }

    // Charging starts beyond 4.5 but is broken off for distance only under 3.5, so a small shift
    // does not toggle the button.
    if (fight.energy < 40 && distance > kChargeSafeDistance + 1) {
        Walk(*gm, 0);
        gm->ChargePress();
        chargeHeld_ = true;
        return;
    }

    if (!fight.doTeleportCDown && distance > kTeleportDistance && random.Value() < 0.1f) {
        Walk(*gm, 0);
        gm->TeleportPress();
        teleportHeld_ = true;
        return;
    }

    if (distance <= punchReach) {
        Walk(*gm, 0);
        if (comboTimer_ > 0) return;
        gm->PunchPress();
        // The third press resets the count and starts the pause; until it ends the hero stands in
        // reach without punching.
        if (++comboPresses_ >= 3) {
            comboPresses_ = 0;
            comboTimer_ = comboPause;
        }
        return;
    }

    // A locked walk starts again only from a released button.
    if (fight.lockMove && moveHeld_ != 0) {
        // Releasing here lets a later decision press the button afresh.
        Walk(*gm, 0);
        return;
    }
    Walk(*gm, towards);
}

}  // namespace ember::game
