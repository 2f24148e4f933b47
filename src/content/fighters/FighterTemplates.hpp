#pragma once

#include <memory>
#include <string>

#include "engine/core/Prefab.hpp"
#include "engine/core/World.hpp"

namespace ember {
class AnimatorController;
}

namespace content {

struct FighterControllers {
    std::shared_ptr<const ember::AnimatorController> hero;
    std::shared_ptr<const ember::AnimatorController> enemy;
};

// Loads the two fighter controllers from assets/anim with the game's hooks and events.
// Returns false with a message naming the file when one is missing or bad.
bool LoadFighterControllers(FighterControllers& out, std::string* error);

// Registers the templates "Heroes/<name>" and "Enemies/E<name>" of all 47 fighters.
void RegisterFighterTemplates(ember::World& world, const FighterControllers& controllers);

// The two templates of one fighter, for tests and tools.
ember::PrefabPtr MakeHeroTemplate(int fighterIndex, const FighterControllers& controllers);
ember::PrefabPtr MakeEnemyTemplate(int fighterIndex, const FighterControllers& controllers);

// Collision rules of the fight layers (fighters against ground, shots against the other side).
void ConfigureFightPhysics(ember::World& world);

}  // namespace content
