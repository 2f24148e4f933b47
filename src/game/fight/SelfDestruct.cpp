/*
 * Ends an effect's life by two routes: a delayed destroy requested at start and a per-frame check
 * of the shared fight state.
 */
#include "game/fight/SelfDestruct.hpp"

#include "engine/core/World.hpp"
#include "game/data/GameState.hpp"
#include "game/match/GameManager.hpp"

namespace ember::game {

void SelfDestruct::Start() {
    if (selfdestruct_in != 0) world().Destroy(Object(), selfdestruct_in);
}

void SelfDestruct::Update() {
    FightState& fight = FightOf(world());
    if (fight.gameOver) world().Destroy(Object());
}

}  // namespace ember::game
