#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/render/Image.hpp"

namespace content {

// Cycles a sprite through its frames (shots flicker, backdrops shimmer). Runs on scaled time.
class SpriteFlipbook : public ember::Component {
  public:
    std::vector<ember::SpritePtr> frames;
    float framesPerSecond = 12;

    void Awake() override;
    void Update() override;

  private:
    float time_ = 0;
};

}  // namespace content
