#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <vector>

#include "content/art/FighterLook.hpp"
#include "content/art/Pose.hpp"
#include "engine/render/Image.hpp"

namespace content {

// Every pose frame of one fighter, shared by every object that shows it. Each frame is painted
// the first time it is drawn.
struct FighterFrames {
    int fighterIndex = 0;
    FighterLook look;
    std::array<std::vector<ember::SpritePtr>, kAllPoses.size()> poses;

    const std::vector<ember::SpritePtr>& Of(Pose pose) const {
        return poses[static_cast<std::size_t>(pose)];
    }
    // The flicker frames of the fighter's small or big shot, made on first use.
    const std::vector<ember::SpritePtr>& Shots(bool big) const;

  private:
    mutable std::array<std::vector<ember::SpritePtr>, 2> shots_;
    mutable std::array<std::once_flag, 2> shotsPainted_;
};

// A fighter's frames, made on first use; they live while some object shows them, so a long run
// over many fighters keeps only the ones on stage.
std::shared_ptr<const FighterFrames> FramesFor(int fighterIndex);

}  // namespace content
