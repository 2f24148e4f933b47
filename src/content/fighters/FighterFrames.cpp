#include "content/fighters/FighterFrames.hpp"

#include <map>

#include "content/art/FighterPainter.hpp"

namespace content {

std::shared_ptr<const FighterFrames> FramesFor(int fighterIndex) {
    static std::map<int, std::weak_ptr<const FighterFrames>> cache;
    if (auto live = cache[fighterIndex].lock()) return live;

    auto frames = std::make_shared<FighterFrames>();
    frames->fighterIndex = fighterIndex;
    frames->look = LookFor(fighterIndex);
    for (Pose pose : kAllPoses) {
        auto& list = frames->poses[static_cast<std::size_t>(pose)];
        for (int f = 0; f < PoseFrameCount(pose); ++f) {
            auto sprite = std::make_shared<ember::Sprite>();
            sprite->image = PaintFighterFrame(frames->look, pose, f);
            sprite->pixelsPerUnit = kFighterPixelsPerUnit;
            sprite->pivot = kFighterPivot;
            list.push_back(std::move(sprite));
        }
    }
    cache[fighterIndex] = frames;
    return frames;
}

}  // namespace content
