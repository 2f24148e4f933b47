#pragma once

#include "engine/core/Component.hpp"

namespace content {

// One layer of a stage backdrop (the sky or the floor strip). The sky's object draws the whole
// backdrop: the sky with the floor strip composed onto its foot, one solid picture. The floor's
// object marks the floor and draws nothing of its own. The picture is painted when it is first
// drawn, not when the scene is built, and kept for the rest of the process, so a fight scene
// only ever pays for the stage it shows (and a headless one for none).
class StageBackdrop : public ember::Component {
  public:
    int stage = 0;        // 0..3, as the stage painter numbers them
    bool ground = false;  // the floor strip instead of the sky

    // World size of each layer: the sky fills the camera's view, the floor runs from the
    // fighters' feet to the bottom of the screen.
    static constexpr float kWidth = 1280.0f / 72.0f;
    static constexpr float kSkyHeight = 10;
    static constexpr float kGroundTop = -3;
    static constexpr float kGroundHeight = 3;  // below the lowest floor line the camera shows
    static constexpr float kBottom = kGroundTop - kGroundHeight;  // the backdrop's lowest line

    // Hands the backdrop's sprite to the sky object's SpriteRenderer.
    void Awake() override;
};

}  // namespace content
