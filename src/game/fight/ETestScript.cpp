/*
 * Supplies FacingRotation with the enemy's side and 12 degrees.
 */
#include "game/fight/ETestScript.hpp"

namespace ember::game {

ETestScript::ETestScript() : FacingRotation(Fighter::Enemy, 12) {}

}  // namespace ember::game
