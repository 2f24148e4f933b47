#include "game/fight/Player.hpp"

namespace ember::game {

// Program-start values of the hero's shared fight state.
float Player::horizontalInput = 0;
bool Player::lockMove = false;
bool Player::pFacingRight = true;
Character::State Player::_pState = State::Idle;
int Player::energy = 0;
bool Player::playerFlybackOver = true;
bool Player::playerDown = false;
float Player::pLife = 100;
float Player::pProjHitStrength = 0;
float Player::pSub1HitStrength = 15;
float Player::pSub2HitStrength = 25;
float Player::pPunchStrength = 0.5f;
int Player::thePSub = 1;
bool Player::doTeleportCDown = false;
float Player::teleportCoolDown = 0;
int Player::coinAward = 0;
bool Player::chargeHold = false;
bool Player::blockHold = false;

void Player::ResetStatics() {
    horizontalInput = 0;
    lockMove = false;
    pFacingRight = true;
    _pState = State::Idle;
    energy = 0;
    playerFlybackOver = true;
    playerDown = false;
    pLife = 100;
    pProjHitStrength = 0;
    pSub1HitStrength = 15;
    pSub2HitStrength = 25;
    pPunchStrength = 0.5f;
    thePSub = 1;
    doTeleportCDown = false;
    teleportCoolDown = 0;
    coinAward = 0;
    chargeHold = false;
    blockHold = false;
}

}  // namespace ember::game
