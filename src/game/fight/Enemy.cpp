#include "game/fight/Enemy.hpp"

namespace ember::game {

// Program-start values of the enemy's shared fight state.
bool Enemy::eFacingRight = false;
Character::State Enemy::_eState = State::Idle;
int Enemy::eEnergy = 0;
float Enemy::eLife = 100;
float Enemy::eProjHitStrength = 0;
float Enemy::eSub1HitStrength = 40;
float Enemy::eSub2HitStrength = 65;
float Enemy::ePunchStrength = 2;
int Enemy::theESub = 1;

void Enemy::ResetStatics() {
    eFacingRight = false;
    _eState = State::Idle;
    eEnergy = 0;
    eLife = 100;
    eProjHitStrength = 0;
    eSub1HitStrength = 40;
    eSub2HitStrength = 65;
    ePunchStrength = 2;
    theESub = 1;
}

}  // namespace ember::game
