#pragma once

#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/World.hpp"
#include "game/data/MatchSelection.hpp"
#include "game/data/SavedProgress.hpp"
#include "game/fight/FightState.hpp"

namespace ember::game {

class KiShot;

// Everything the game's components share, owned by their world: one world, one game. Reach it
// from a component with GameState::Of(world()). Installed once per world (InstallGameState),
// before any game component runs.
class GameState : public ember::WorldSystem {
  public:
    explicit GameState(const ember::World& world) : progress(&world) {}

    FightState fight;          // reset when a fight scene is set up
    MatchSelection selection;  // lives for the run
    SavedProgress progress;    // mirrors of the store, and the store itself
    // Every energy shot that woke in this world, by waking; destroyed ones read empty (see
    // KiShot::FindLive). Asked every frame, where a search of all objects would cost a scan.
    std::vector<ember::ComponentRef<KiShot>> shots;

    // The world's game state; a world without one is a set-up fault and ends the program.
    static GameState& Of(const ember::World& world);
};

// Adds the game state to `world` unless it has one already.
GameState& InstallGameState(ember::World& world);

inline FightState& FightOf(const ember::World& world) {
    return GameState::Of(world).fight;
}

}  // namespace ember::game
