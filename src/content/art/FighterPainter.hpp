#pragma once

#include <memory>

#include "content/art/FighterLook.hpp"
#include "content/art/Pose.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Image.hpp"

namespace content {

struct FramePx {
    int w, h;
};

// Every fighter frame has this size. The lowest point of the figure (the soles when standing,
// the back when lying) touches the bottom row. In standing poses the point between the feet is
// at x = kFighterFootX; lying and flying poses are shifted right when they would leave the
// frame. The figure faces +x.
inline constexpr FramePx kFighterFramePx{176, 192};
inline constexpr int kFighterFootX = 64;
// Sprite pivot (0..1 from the bottom-left) that puts the feet on the fighter's position.
inline constexpr ember::Vec2 kFighterPivot{static_cast<float>(kFighterFootX) / kFighterFramePx.w,
                                           0.0f};
inline constexpr float kFighterPixelsPerUnit = 72;

// Paints one animation frame of the fighter; `frame` wraps around PoseFrameCount(pose).
std::shared_ptr<ember::Image> PaintFighterFrame(const FighterLook& look, Pose pose, int frame);

// Centre of the striking hand in frame pixels (top-left origin, y down): the fist of a punch,
// the palm of a shot, the point between both palms of the beam. Other poses give the lead hand.
ember::Vec2 StrikePointPx(const FighterLook& look, Pose pose, int frame);

}  // namespace content
