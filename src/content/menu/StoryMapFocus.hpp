#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/UiElement.hpp"
#include "engine/ui/UiScrollView.hpp"
#include "engine/ui/UiText.hpp"

namespace content {

// Lives on the story map panel. Each time the map comes up it scrolls to the furthest open
// stage, puts the glow behind that stage and updates the progress line, so a player back from
// a won fight sees the stage that just opened.
class StoryMapFocus : public ember::Component {
  public:
    ember::ComponentRef<ember::UiScrollView> scroll;
    ember::ComponentRef<ember::UiElement> glow;  // placed around the furthest open stage
    ember::ComponentRef<ember::UiText> progress;

    void Update() override;
    // Where the map scrolls for stage n: that stage in the middle of the view, as far as the
    // map reaches.
    static float ScrollPositionFor(int stage, float viewHeight, float range);

  private:
    long long lastFrame_ = -2;
};

}  // namespace content
