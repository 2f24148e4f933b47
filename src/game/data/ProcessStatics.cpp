#include "game/data/ProcessStatics.hpp"

#include "game/fight/EMoveBehavior.hpp"
#include "game/fight/Enemy.hpp"
#include "game/fight/Player.hpp"
#include "game/frontend/ButtonController.hpp"
#include "game/match/GameManager.hpp"

namespace ember::game {

// Every class with process-wide statics resets them here, and only here.
void ResetProcessStatics() {
    ButtonController::ResetStatics();
    GameManager::ResetStatics();
    Player::ResetStatics();
    Enemy::ResetStatics();
    EMoveBehavior::ResetStatics();
}

}  // namespace ember::game
