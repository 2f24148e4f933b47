#pragma once

#include "engine/core/Component.hpp"

namespace ember::game {

class GameState;
struct FightState;
struct MatchSelection;
class SavedProgress;

// A component that works on its world's shared game state (the director, the menu's
// controller): the state is looked up on first use and kept.
class GameComponent : public ember::Component {
  public:
    GameState& game() { return game_ ? *game_ : BindGame(); }
    FightState& fight();
    MatchSelection& selection();
    SavedProgress& progress();

  private:
    GameState& BindGame();
    GameState* game_ = nullptr;
};

}  // namespace ember::game
