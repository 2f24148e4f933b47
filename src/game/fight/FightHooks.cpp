/*
 * Fills one catalog with both fighters' hooks and the two event names that Enemy exposes as
 * operations.
 */
#include "game/fight/FightHooks.hpp"

#include "game/fight/EnemyHooks.hpp"
#include "game/fight/HeroHooks.hpp"

namespace ember::game {

void RegisterFightHooks(AnimatorCatalog& catalog) {
    RegisterHeroHooks(catalog);
    RegisterEnemyHooks(catalog);
    catalog.RegisterEvent("PunchHit");
    catalog.RegisterEvent("StopFlyBack");
}

}  // namespace ember::game
