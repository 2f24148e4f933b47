#include "content/fighters/FighterFrames.hpp"

#include <map>
#include <mutex>

#include "content/art/FighterPainter.hpp"
#include "content/art/ShotPainter.hpp"

namespace content {

// Worlds on several threads may share one fighter's frames.
const std::vector<ember::SpritePtr>& FighterFrames::Shots(bool big) const {
    const std::size_t k = big ? 1 : 0;
    std::call_once(shotsPainted_[k], [&] {
        auto& list = shots_[k];
        for (int f = 0; f < 3; ++f) {
            auto sprite = std::make_shared<ember::Sprite>();
            sprite->paint = [look = look, big, f] { return PaintShot(look, big, f); };
            sprite->pixelsPerUnit = kFighterPixelsPerUnit;
            list.push_back(std::move(sprite));
        }
    });
    return shots_[k];
}

std::shared_ptr<const FighterFrames> FramesFor(int fighterIndex) {
    static std::mutex mutex;  // worlds on several threads share the cache
    static std::map<int, std::weak_ptr<const FighterFrames>> cache;
    const std::lock_guard lock(mutex);
    if (auto live = cache[fighterIndex].lock()) return live;

    auto frames = std::make_shared<FighterFrames>();
    frames->fighterIndex = fighterIndex;
    frames->look = LookFor(fighterIndex);
    // Each frame is painted when first drawn: a fight shows a few poses, a headless run none.
    // Painted again when a texture of another size needs it: the window lets the pixels go
    // once they are in a texture.
    auto look = std::make_shared<const FighterLook>(frames->look);
    for (Pose pose : kAllPoses) {
        auto& list = frames->poses[static_cast<std::size_t>(pose)];
        for (int f = 0; f < PoseFrameCount(pose); ++f) {
            auto sprite = std::make_shared<ember::Sprite>();
            sprite->image = ember::Image::Deferred(
                kFighterFramePx.w, kFighterFramePx.h,
                [look, pose, f] { return std::move(*PaintFighterFrame(*look, pose, f)); });
            sprite->pixelsPerUnit = kFighterPixelsPerUnit;
            sprite->pivot = kFighterPivot;
            list.push_back(std::move(sprite));
        }
    }
    cache[fighterIndex] = frames;
    return frames;
}

}  // namespace content
