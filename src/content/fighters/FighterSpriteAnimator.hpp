#pragma once

#include <memory>
#include <vector>

#include "content/fighters/FighterFrames.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace ember {
class Animator;
class SpriteRenderer;
class ParticleSystem;
}  // namespace ember

namespace content {

// Shows the pose frame that matches the fighter's animation state and clip time, and keeps the
// charge aura burning while the fighter is in its charge state. The pose is picked after the
// animator has moved, so an input's new state is drawn in the frame of the input.
class FighterSpriteAnimator : public ember::Component {
  public:
    std::shared_ptr<const FighterFrames> frames;
    ember::ComponentRef<ember::ParticleSystem> chargeAura;

    FighterSpriteAnimator() { receivesLateUpdate_ = true; }
    void Awake() override;
    void LateUpdate() override;

  private:
    void MapStates();

    ember::ComponentRef<ember::Animator> animator_;
    ember::ComponentRef<ember::SpriteRenderer> sprite_;
    std::vector<int> poseOfState_;  // controller state index -> pose, -1 unknown
    bool auraOn_ = false;
};

}  // namespace content
