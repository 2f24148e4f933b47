/*
 * Supplies FacingRotation with the enemy's side and 25 degrees.
 */
#include "game/fight/ETestScript2.hpp"

namespace ember::game {

ETestScript2::ETestScript2() : FacingRotation(Fighter::Enemy, 25) {}

}  // namespace ember::game
