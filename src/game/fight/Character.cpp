/*
 * Finds the fight state and selection of the fighter's own world, and gives states printable
 * names. BindState keeps its pointer for later fight() calls, while selection() looks its object
 * up every time.
 */
#include "game/fight/Character.hpp"

#include "game/data/GameState.hpp"

namespace ember::game {

FightState& Character::BindState() {
    fight_ = &GameState::Of(world()).fight;
    return *fight_;
}

MatchSelection& Character::selection() {
    return GameState::Of(world()).selection;
}

const char* StateName(Character::State s) {
    // Must keep the enum's order and length: 12 gives "Flyback", 14 gives "?".
    static const char* const kNames[] = {
        "Idle",       "Move",       "Block",      "Down",   "Teleport", "Attack",  "KiShot",
        "SubAttack1", "SubAttack2", "SubAttack3", "Charge", "Hit",      "Flyback", "Dead"};
    auto i = static_cast<int>(s);
    return i >= 0 && i < 14 ? kNames[i] : "?";
}

}  // namespace ember::game
