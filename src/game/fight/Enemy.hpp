#pragma once

#include <cstdint>

#include "engine/core/Routine.hpp"
#include "game/fight/Blow.hpp"
#include "game/fight/Character.hpp"

namespace ember::game {

class EMoveBehavior;
class GameManager;

// The computer-controlled fighter (object tagged "Enemy"). Its decisions live in the state
// hooks of its animation controller; this component carries out what they ask.
class Enemy : public Character {
  public:
    // --- Instance fields ---------------------------------------------------------------------
    ember::ObjectRef player;
    bool playerFound = false;
    ember::ComponentRef<ember::Collider2D> playerToPunch;
    ember::ObjectRef ePunchPos;         // own punch point (second child)
    float ePunchRange = 0.5f;           // template value
    std::uint32_t playerLayerMask = 0;  // template value
    bool doEnemyFlyback = false;
    float flyBCoolDTime = 0;
    float startFlyBCoolDTime = 1;
    bool doFlyBCoolD = false;
    float eMinusProjBlock = 0;
    ember::ComponentRef<ember::ParticleSystem> eRunDust;  // template value
    bool dustOn = false;
    ember::ObjectRef punchPoint;  // the hero's punch point
    bool nowCharging = false;
    bool timeScaleSet = false;
    ember::ObjectRef gameManager;
    // The move hook of this enemy's controller, known once the enemy has entered its move
    // state; it lives as long as the animator on this object.
    EMoveBehavior* moveBehavior = nullptr;

    void Awake() override;
    void Start() override;  // the enemy's set-up
    void FixedUpdate() override;
    void Update() override;

    void FlipEnemy();
    void StartCharge();
    void StopCharge();
    ember::Routine ChargeEnergy();
    void DoSubAttack1();
    void DoSubAttack2();

    // The one way a blow reaches the enemy: a hero punch or a hero shot.
    void TakeBlow(const Blow& blow);
    // The same, with the hero's current strengths (its punch from its fist, its shot).
    void EnemyHit();
    void EnemyProjectileHit();
    void EnemyFlyBack();
    void StopFlyBack();
    void PunchHit();

  private:
    GameManager* Director();  // looks the director up again when its object is gone
    void Mirror();
    void EndOfFight();
    void ReactToPunch(const Blow& blow);
    void ReactToShot(const Blow& blow);
};

}  // namespace ember::game
