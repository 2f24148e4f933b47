#pragma once

#include <memory>

#include "content/art/FighterLook.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Image.hpp"

namespace content {

inline constexpr int kShotFrameCount = 3;
inline constexpr int kSmallShotPx = 28;
inline constexpr int kBigShotPx = 56;

// A glowing energy ball, square (kSmallShotPx or kBigShotPx): white-hot core, the look's shot
// colour, then a fading halo. The frames flicker; `frame` wraps around kShotFrameCount.
std::shared_ptr<ember::Image> PaintShot(const FighterLook& look, bool big, int frame);

// A round particle whose alpha falls off smoothly from the centre.
std::shared_ptr<ember::Image> PaintSoftDot(int diameterPx, ember::Color color);

// A star burst for punch hits, px by px, white in the middle.
std::shared_ptr<ember::Image> PaintSpark(int px);

}  // namespace content
