#pragma once

#include "game/fight/Character.hpp"
#include "game/fight/DifficultyRule.hpp"
#include "game/fight/FightTally.hpp"

namespace ember::game {

// The state both fighters, their hooks, the shots and the director share during a fight,
// read and written in place. Each initializer below is the program-start value; the hero's and
// the enemy's set-up and the director's set-up write their own fields again as they start.
struct FightState {
    using State = Character::State;

    // --- Hero ------------------------------------------------------------------------------
    float horizontalInput = 0;  // walking input: -1 left, 0 none, +1 right
    bool lockMove = false;      // no walking until the walking input is back at 0
    bool pFacingRight = true;
    State _pState = State::Idle;
    int energy = 0;
    bool playerFlybackOver = true;  // false from a shot hit until the fly-back animation ends
    bool playerDown = false;        // the down timer after a fly-back runs
    float pLife = 100;
    float pProjHitStrength = 0;  // damage of the hero's shots in flight
    float pSub1HitStrength = 15;
    float pSub2HitStrength = 25;
    float pPunchStrength = 0.5f;
    int thePSub = 1;  // which sub-attack made the hero shot being created
    bool doTeleportCDown = false;
    float teleportCoolDown = 0;
    int coinAward = 0;
    bool chargeHold = false;  // on-screen charge button held
    bool blockHold = false;   // on-screen block button held

    // --- Enemy -----------------------------------------------------------------------------
    bool eFacingRight = false;
    State _eState = State::Idle;
    int eEnergy = 0;
    float eLife = 100;
    float eProjHitStrength = 0;
    float eSub1HitStrength = 40;
    float eSub2HitStrength = 65;
    float ePunchStrength = 2;
    int theESub = 1;

    // --- Match flags -------------------------------------------------------------------------
    Difficulty _difficulty = Difficulty::Greater;
    int theHero = 1;   // power rank of the hero
    int theEnemy = 1;  // power rank of the enemy
    bool gameOver = false;
    bool firstGameOver = true;  // the enemy has not yet run its end-of-fight handling
    bool gamePaused = false;
    bool pShooting = false;   // a hero shot was made and none has exploded since
    bool gameStart = true;    // the start countdown runs
    bool gameStarted = true;  // the enemy has not yet made its first move of this fight
    bool mapWin = false;      // back from a story fight to the story map

    // --- Enemy AI ----------------------------------------------------------------------------
    bool firstMove = false;  // the next move decision draws no new number
    bool punching = false;   // the enemy's punch combo runs

    // What happened in this fight, for the headless report; no rule reads it.
    FightTally tally;

    // Back to the program-start values when a fight scene is set up. The power ranks stay:
    // the fight button writes them before it loads the scene.
    void ResetForFightScene() {
        FightState fresh;
        fresh.theHero = theHero;
        fresh.theEnemy = theEnemy;
        *this = fresh;
    }
};

}  // namespace ember::game
