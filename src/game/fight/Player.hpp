#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Routine.hpp"
#include "game/fight/Blow.hpp"
#include "game/fight/Character.hpp"

namespace ember::game {

class GameManager;

// The hero: the fighter the player controls (object tagged "Player").
class Player : public Character {
  public:
    // --- Set-up, input and walking ---------------------------------------------------------
    ember::ObjectRef enemy;
    bool enemyFound = false;
    ember::ObjectRef gameManager;
    ember::ObjectRef pPunchPos;                          // own punch point (second child)
    ember::ObjectRef punchPoint;                         // the enemy's punch point
    ember::ComponentRef<ember::ParticleSystem> runDust;  // template value
    bool dustOn = false;

    // --- Actions -----------------------------------------------------------------------------
    float punchTime = 0;
    float startPunchTime = 0.3f;
    bool punchCombo = false;
    int punchNum = 0;
    bool doPunchCDown = false;
    float punchCoolDown = 0;
    float startPunchCoolDown = 0.7f;
    bool hasTeleported = false;
    float startTeleportCoolDown = 15;
    bool nowCharging = false;

    // --- Damage, blocking and fly-back ------------------------------------------------------
    float pPunchRange = 0.5f;          // template value
    std::uint32_t enemyLayerMask = 0;  // template value
    ember::ComponentRef<ember::Collider2D> enemyToPunch;
    float pMinusProjBlock = 0;
    bool doPlayerFlyback = false;
    float flyBCoolDTime = 0;
    float startFlyBCoolDTime = 1;
    bool doFlyBCoolD = false;
    bool gameAlreadyOver = false;

    void Awake() override;
    void Start() override;  // the hero's set-up
    void FixedUpdate() override;
    void Update() override;

    void Move();
    void GetPlayerInput();
    void FlipPlayer(float horizontal);

    // Keyboard polls, run by GetPlayerInput in this order.
    void Block();
    void Charge();
    void Teleport();
    void Punch();
    void SubAttack1();
    void SubAttack2();

    // On-screen entry points (through the director's forwarders).
    void CallBlock();
    void StopBlock();
    void CallCharge();
    void StopCharge();
    void CallTeleport();
    void StopTeleport();
    void CallPunch();
    void CallSubAttack1();
    void CallSubAttack2();

    void TeleportCoolDown();
    ember::Routine ChargeEnergy();
    void DoSubAttack1();
    void DoSubAttack2();

    // The one way a blow reaches the hero: an enemy punch or an enemy shot.
    void TakeBlow(const Blow& blow);
    // The same, with the enemy's current strengths (its punch from its fist, its shot).
    void PlayerHit();
    void PlayerProjectileHit();
    void PunchHit();
    void PlayerFlyBack();
    void StopFlyBack();

  private:
    static constexpr const char* kChargeRoutine = "ChargeEnergy";
    bool FightRunning();
    bool IsFree();
    bool Staggered();  // Hit, Down or Flyback: no action input is taken
    GameManager* Director();
    void LookForEnemy();
    void TurnAround();
    void BeginBlock();
    void EndBlock();
    void BeginCharge();
    void EndCharge();
    void TryTeleport();
    void BeginSubAttack(int which);  // 1 or 2
    void DoTeleport();
    void PunchPress();
    void AdvanceDownTimer();
    void UpdateRunDust();
    void EndOfFight();
    void CancelActions();  // what both hit reactions drop
    void ReactToPunch(const Blow& blow);
    void ReactToShot(const Blow& blow);
    void SetAnimBool(std::string_view name, bool value);
    void FireAnimTrigger(std::string_view name);
    void ResetAnimTrigger(std::string_view name);
};

}  // namespace ember::game
