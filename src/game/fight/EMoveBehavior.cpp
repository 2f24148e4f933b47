#include "game/fight/EMoveBehavior.hpp"

namespace ember::game {

bool EMoveBehavior::firstMove = false;
bool EMoveBehavior::punching = false;

void EMoveBehavior::ResetStatics() {
    firstMove = false;
    punching = false;
}

}  // namespace ember::game
