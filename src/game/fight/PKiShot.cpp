/*
 * Binds the shared shot behaviour to the hero's side: one constant table names the tags, fight
 * fields, counters and sounds that KiShot works through. The overrides add the hero's own
 * bookkeeping in FightState, around creation, clashes and explosion.
 */
#include "game/fight/PKiShot.hpp"

#include "game/data/GameNames.hpp"
#include "game/data/GameState.hpp"
#include "game/fight/Enemy.hpp"
#include "game/match/GameManager.hpp"

namespace ember::game {

namespace {

// Each shot keeps a pointer to this table, so it must outlive them all; at namespace scope it
// does.
constexpr KiShotSide kHeroShot{
    .side = Blow::Side::Hero,
    .smallTag = tags::kPSub1,
    .ownerTag = tags::kPlayer,
    .targetTag = tags::kEnemy,
    .rivalSmallTag = tags::kESub1,
    .rivalBigTag = tags::kESub2,
    .subAttack = &FightState::thePSub,
    .ownerFacingRight = &FightState::pFacingRight,
    .hitStrength = &FightState::pProjHitStrength,
    .shots = &FightTally::heroShots,
    .hits = &FightTally::heroShotHits,
    .launchSmall = &GameManager::PlaySmallSoundF,
    .launchBig = &GameManager::PlayBigSoundF,
    .explodeSmall = &GameManager::PlayExSmallSoundF,
    .explodeBig = &GameManager::PlayExBigSoundF,
    .strike = &StrikeFighter<Enemy>,
};

}  // namespace

PKiShot::PKiShot() : KiShot(kHeroShot) {}

void PKiShot::Launched(FightState& fight) {
    fight.pShooting = true;
}

// Every meeting counts once: only the hero's shot of the pair counts it.
void PKiShot::Clashed(FightState& fight) {
    ++fight.tally.clashes;
}

void PKiShot::Exploded(FightState& fight) {
    fight.pShooting = false;
}

}  // namespace ember::game
