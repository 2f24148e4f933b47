/*
 * Gives components short access to parts of the shared game state; each accessor goes through
 * game(), which calls BindGame only until the pointer is cached.
 */
#include "game/data/GameComponent.hpp"

#include "game/data/GameState.hpp"

namespace ember::game {

GameState& GameComponent::BindGame() {
    game_ = &GameState::Of(world());
    return *game_;
}

FightState& GameComponent::fight() {
    return game().fight;
}

MatchSelection& GameComponent::selection() {
    return game().selection;
}

SavedProgress& GameComponent::progress() {
    return game().progress;
}

}  // namespace ember::game
