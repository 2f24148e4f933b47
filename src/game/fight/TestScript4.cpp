/*
 * Only supplies the fighter and the angle, 70, to FacingRotation.
 */
#include "game/fight/TestScript4.hpp"

namespace ember::game {

TestScript4::TestScript4() : FacingRotation(Fighter::Hero, 70) {}

}  // namespace ember::game
