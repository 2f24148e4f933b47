#include "game/fight/Character.hpp"

namespace ember::game {

const char* StateName(Character::State s) {
    static const char* const kNames[] = {
        "Idle",       "Move",       "Block",      "Down",   "Teleport", "Attack",  "KiShot",
        "SubAttack1", "SubAttack2", "SubAttack3", "Charge", "Hit",      "Flyback", "Dead"};
    auto i = static_cast<int>(s);
    return i >= 0 && i < 14 ? kNames[i] : "?";
}

}  // namespace ember::game
