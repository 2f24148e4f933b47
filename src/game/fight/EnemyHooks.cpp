/*
 * Binds the hook names used by the enemy's controller to the classes that implement them. All but
 * the move hook are registered without a factory; that one needs a value from the controller's
 * parameters.
 */
#include "game/fight/EnemyHooks.hpp"

#include "game/fight/EBlockBehavior.hpp"
#include "game/fight/EChargeBehavior.hpp"
#include "game/fight/EFlyBackBehavior.hpp"
#include "game/fight/EHitBehavior.hpp"
#include "game/fight/EIdleBehavior.hpp"
#include "game/fight/EMoveBehavior.hpp"
#include "game/fight/EPunch2Behavior.hpp"
#include "game/fight/EPunch3Behavior.hpp"
#include "game/fight/ESubAttack1Behavior.hpp"
#include "game/fight/ESubAttack2Behavior.hpp"

namespace ember::game {

void RegisterEnemyHooks(AnimatorCatalog& catalog) {
    catalog.RegisterHook<EIdleBehavior>("EIdleBehavior");
    // The factory passes on the speed: a "speed" of 3 gives 3, and a missing key gives 5. params
    // must be a JSON object, or value() throws.
    catalog.RegisterHook("EMoveBehavior", [](const nlohmann::json& params) {
        return std::make_unique<EMoveBehavior>(params.value("speed", 5.0f));
    });
    catalog.RegisterHook<EChargeBehavior>("EChargeBehavior");
    catalog.RegisterHook<EPunch2Behavior>("EPunch2Behavior");
    catalog.RegisterHook<EPunch3Behavior>("EPunch3Behavior");
    catalog.RegisterHook<ESubAttack1Behavior>("ESubAttack1Behavior");
    catalog.RegisterHook<ESubAttack2Behavior>("ESubAttack2Behavior");
    catalog.RegisterHook<EHitBehavior>("EHitBehavior");
    catalog.RegisterHook<EBlockBehavior>("EBlockBehavior");
    catalog.RegisterHook<EFlyBackBehavior>("EFlyBackBehavior");
}

}  // namespace ember::game
