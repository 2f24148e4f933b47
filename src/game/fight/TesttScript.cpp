/*
 * Only supplies the fighter and the angle, 12, to FacingRotation.
 */
#include "game/fight/TesttScript.hpp"

namespace ember::game {

TesttScript::TesttScript() : FacingRotation(Fighter::Hero, 12) {}

}  // namespace ember::game
