#pragma once

#include "content/art/FighterLook.hpp"
#include "engine/core/Prefab.hpp"

namespace content {

// The shot of a sub-attack: tag "PSub1"/"PSub2" for the hero, "ESub1"/"ESub2" for the enemy.
ember::PrefabPtr MakeShotTemplate(int fighterIndex, const FighterLook& look, bool hero, bool big);
// Hit spark shown where a fighter is punched.
ember::PrefabPtr MakeSparkTemplate(const FighterLook& look);
// Explosion of a fighter's small or big shot.
ember::PrefabPtr MakeExplosionTemplate(const FighterLook& look, bool hero, bool big);

}  // namespace content
