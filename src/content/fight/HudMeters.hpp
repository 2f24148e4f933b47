#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace ember {
class UiSlider;
}

namespace content {

// Keeps the HUD's meters with the fight: each side's energy bar, and the trailing "damage"
// segment behind each life bar, which holds a moment after a blow and then drains to the life.
class HudMeters : public ember::Component {
  public:
    static constexpr float kTrailHold = 0.35f;   // seconds the lost life stays shown
    static constexpr float kTrailDrain = 60.0f;  // life points per second afterwards

    struct Side {
        ember::ComponentRef<ember::UiSlider> life, trail, energy;
        float hold = 0;
    };
    Side hero, enemy;

    HudMeters() { receivesLateUpdate_ = true; }
    void LateUpdate() override;

  private:
    void Follow(Side& side, float life, float energy, float dt);
};

}  // namespace content
