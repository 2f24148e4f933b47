/*
 * Only supplies the fighter and the angle, 100, to FacingRotation.
 */
#include "game/fight/TestScript3.hpp"

namespace ember::game {

TestScript3::TestScript3() : FacingRotation(Fighter::Hero, 100) {}

}  // namespace ember::game
