#include "game/data/ProcessStatics.hpp"

#include "game/frontend/ButtonController.hpp"

namespace ember::game {

// Every class with process-wide statics resets them here, and only here:
//   ButtonController  mode, chosenHero, chosenEnemy and the saved-progress mirrors
//   GameManager       theHero, theEnemy (program start 1 and 1) - add GameManager::ResetStatics()
//   Player            add Player::ResetStatics()
//   Enemy             add Enemy::ResetStatics()
//   EMoveBehavior     add EMoveBehavior::ResetStatics()
void ResetProcessStatics() {
    ButtonController::ResetStatics();
    // GameManager::ResetStatics();  theHero = 1, theEnemy = 1
}

}  // namespace ember::game
