#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"

namespace content {

// Frames the fight: follows the pair, closer while they stand near each other, wide enough to
// show both wherever they stand between the walls. The floor line sits above the control strip,
// so no on-screen control covers a fighter. Reads positions only; adds the impact shake on top.
class FightCamera : public ember::Component {
  public:
    // Canvas rows: the fighters' feet, and the lowest row the HUD bars and texts use.
    static constexpr float kFloorRow = 510;
    static constexpr float kHudBottom = 112;
    static constexpr float kMaxPixelsPerUnit = 118;
    static constexpr float kSideMargin = 0.6f;  // world units kept beyond a body's edge
    static constexpr float kBodyHalfWidth = 0.35f;
    static constexpr float kBodyHeight = 1.9f;

    struct View {
        ember::Vec2 centre;
        float halfHeight = 5;
    };
    // The scale that shows bodies standing at feet x in [minX, maxX] with tops up to `top`.
    static float FitScale(float minX, float maxX, float top);
    // The view at that scale, kept inside the painted backdrop.
    static View Frame(float minX, float maxX, float pixelsPerUnit);

    FightCamera() { receivesLateUpdate_ = true; }
    void Start() override;
    void LateUpdate() override;

    // Adds a shake offset for this frame (world units), from the impact effects.
    ember::Vec2 shake{0, 0};

  private:
    ember::ObjectRef hero_, enemy_;
    float scale_ = 0;  // pixels per unit shown; 0 until the first framing
};

}  // namespace content
