/*
 * Sets up the shared KiShot code for the enemy's side through one constant table of tags, sounds
 * and member pointers. The pointers say which FightState and FightTally fields a shot works with,
 * so the base needs no branch per side.
 */
#include "game/fight/EKiShot.hpp"

#include "game/data/GameNames.hpp"
#include "game/data/GameState.hpp"
#include "game/fight/Player.hpp"
#include "game/match/GameManager.hpp"

namespace ember::game {

namespace {

constexpr KiShotSide kEnemyShot{
    .side = Blow::Side::Enemy,
    .smallTag = tags::kESub1,
    .ownerTag = tags::kEnemy,
    .targetTag = tags::kPlayer,
    .rivalSmallTag = tags::kPSub1,
    .rivalBigTag = tags::kPSub2,
    .subAttack = &FightState::theESub,
    .ownerFacingRight = &FightState::eFacingRight,
    .hitStrength = &FightState::eProjHitStrength,
    .shots = &FightTally::enemyShots,
    .hits = &FightTally::enemyShotHits,
    .launchSmall = &GameManager::PlaySmallSoundFE,
    .launchBig = &GameManager::PlayBigSoundFE,
    .explodeSmall = &GameManager::PlayExSmallSoundFE,
    .explodeBig = &GameManager::PlayExBigSoundFE,
    .strike = &StrikeFighter<Player>,
};

}  // namespace

EKiShot::EKiShot() : KiShot(kEnemyShot) {}

}  // namespace ember::game
