#include "game/data/GameState.hpp"

#include <cstdlib>

#include <spdlog/spdlog.h>

namespace ember::game {

GameState& GameState::Of(const World& world) {
    if (auto* state = world.GetSystem<GameState>()) return *state;
    // Adding it here could happen inside the loop over the world's systems, so it is refused.
    spdlog::critical("a game component runs in a world without InstallGameState");
    std::abort();
}

GameState& InstallGameState(World& world) {
    if (auto* state = world.GetSystem<GameState>()) return *state;
    return world.AddSystem<GameState>(world);
}

}  // namespace ember::game
