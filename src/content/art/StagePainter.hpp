#pragma once

#include <memory>

#include "engine/render/Image.hpp"

namespace content {

// Stages: 0 dusk mountain temple, 1 rocky canyon at noon, 2 night city rooftop, 3 misty bamboo
// forest. Other values wrap around.
inline constexpr int kStageCount = 4;

// Sky and far scenery, painted at the size it is drawn (1280x720 for the full screen).
std::shared_ptr<ember::Image> PaintBackground(int stage, int w, int h);
// The same, img.Width() x h, over the top rows of an opaque image that may be taller (a
// backdrop with the floor below): no second picture. Rows below h may be painted on too.
void PaintBackgroundOnto(ember::Image& img, int stage, int h);

// The floor strip (about 1280x220); its top edge is the line the fighters stand on.
std::shared_ptr<ember::Image> PaintGround(int stage, int w, int h);

}  // namespace content
