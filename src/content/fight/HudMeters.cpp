#include "content/fight/HudMeters.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "engine/ui/UiSlider.hpp"
#include "game/data/GameState.hpp"

namespace content {

using namespace ember;

void HudMeters::Follow(Side& side, float life, float energy, float dt) {
    if (UiSlider* bar = side.energy.Get()) bar->SetValue(energy);
    UiSlider* trail = side.trail.Get();
    if (!trail) return;
    const float shown = std::clamp(life, trail->minValue, trail->maxValue);
    if (shown >= trail->value) {  // healed or a new fight: nothing to trail
        trail->SetValue(shown);
        side.hold = kTrailHold;
        return;
    }
    if (side.hold > 0) {
        side.hold -= dt;
        return;
    }
    trail->SetValue(std::max(shown, trail->value - kTrailDrain * dt));
    if (trail->value <= shown) side.hold = kTrailHold;  // the next blow holds afresh
}

void HudMeters::LateUpdate() {
    const auto& fight = game::GameState::Of(world()).fight;
    // Real time: the trail finishes draining when the fight freezes at its end.
    const float dt = world().time().unscaledDeltaTime;
    Follow(hero, fight.pLife, static_cast<float>(fight.energy), dt);
    Follow(enemy, fight.eLife, static_cast<float>(fight.eEnergy), dt);
}

}  // namespace content
