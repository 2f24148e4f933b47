#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/input/Key.hpp"
#include "game/data/GameState.hpp"

namespace ember {
class Animator;
}
namespace ember::game {
class Player;
class Enemy;
class GameManager;
}  // namespace ember::game

// A headless world with every engine service, the game's content and a private store, for
// driving whole fights through the real loop:
//   StartFight(2, 5, 12); SkipCountdown(); HoldKey(Key::C); StepSeconds(0.5f); ...
class FightFixture : public ::testing::Test {
  protected:
    FightFixture();
    ~FightFixture() override;

    static constexpr float kFrame = 1.0f / 60.0f;

    // Sets the match selection and both power ranks as the menu's fight button does, then
    // opens the fight scene and runs its first frame (fighters created, not yet started).
    void StartFight(int mode, int heroIndex, int enemyIndex);
    // Runs frames until "GO!!" (the countdown no longer holds the fighters).
    void SkipCountdown();
    // Switches the enemy's component and its controller (where the AI lives) off, so it stands
    // still and only what a test does happens.
    void FreezeEnemy();

    void Step(int frames = 1);
    void StepSeconds(float seconds);

    // Keys change at the start of the next step.
    void HoldKey(ember::Key key);
    void ReleaseKey(ember::Key key);
    void TapKey(ember::Key key);  // pressed in the next step, released in the one after

    ember::game::Player* Hero() const;
    ember::game::Enemy* Opponent() const;
    ember::game::GameManager* Director() const;
    ember::Animator* HeroAnimator() const;
    ember::Animator* EnemyAnimator() const;

    ember::World world{7};
    ember::game::GameState& game{ember::game::InstallGameState(world)};
    ember::game::FightState& fight{game.fight};
    ember::game::MatchSelection& selection{game.selection};
    ember::game::SavedProgress& progress{game.progress};
    std::filesystem::path storeDir;

  private:
    struct KeyChange {
        ember::Key key;
        bool down;
        int delay;  // steps from now
    };
    std::vector<KeyChange> keyChanges_;
};
