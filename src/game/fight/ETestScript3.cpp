/*
 * Sets up a turn of 100 degrees that follows the enemy.
 */
#include "game/fight/ETestScript3.hpp"

namespace ember::game {

ETestScript3::ETestScript3() : FacingRotation(Fighter::Enemy, 100) {}

}  // namespace ember::game
