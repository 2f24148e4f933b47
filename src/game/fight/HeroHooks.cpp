/*
 * Binds the hook names used by the hero's controller to their classes. None of them gets a
 * factory, unlike the enemy's move hook. The event names are added separately, in
 * RegisterFightHooks.
 */
#include "game/fight/HeroHooks.hpp"

#include "game/fight/PFlyBackBehavior.hpp"
#include "game/fight/PIdleBehavior.hpp"
#include "game/fight/PKiShotBehavior.hpp"
#include "game/fight/PSubAttack1Behavior.hpp"
#include "game/fight/PSubAttack2Behavior.hpp"

namespace ember::game {

void RegisterHeroHooks(AnimatorCatalog& catalog) {
    catalog.RegisterHook<PIdleBehavior>("PIdleBehavior");
    catalog.RegisterHook<PSubAttack1Behavior>("PSubAttack1Behavior");
    catalog.RegisterHook<PSubAttack2Behavior>("PSubAttack2Behavior");
    catalog.RegisterHook<PKiShotBehavior>("PKiShotBehavior");
    catalog.RegisterHook<PFlyBackBehavior>("PFlyBackBehavior");
}

}  // namespace ember::game
