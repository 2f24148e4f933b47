/*
 * Sets up a turn of 70 degrees that follows the enemy.
 */
#include "game/fight/ETestScript4.hpp"

namespace ember::game {

ETestScript4::ETestScript4() : FacingRotation(Fighter::Enemy, 70) {}

}  // namespace ember::game
