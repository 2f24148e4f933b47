#pragma once

#include <memory>

#include "engine/render/Image.hpp"
#include "engine/ui/UiElement.hpp"

namespace content {

// A stage as the fight frames it, sky over the floor strip whose top edge is the fighters'
// floor line, drawn behind the layout editor. Painted the first time it is drawn, once per
// process, so a headless menu never pays for it.
class StagePreview : public ember::UiElement {
  public:
    StagePreview() { raycastTarget = false; }

    int stage = 3;
    float floorY = 510;  // canvas row of the floor line

    void Draw(ember::Painter& painter, ember::Rect screen) const override;
};

}  // namespace content
