/*
 * Only supplies the fighter and the angle, 25, to FacingRotation.
 */
#include "game/fight/TesttScript2.hpp"

namespace ember::game {

TesttScript2::TesttScript2() : FacingRotation(Fighter::Hero, 25) {}

}  // namespace ember::game
