/*
 * On the first update after a pause, reads the saved progress and sets the scroll view, glow and
 * progress text to match; other updates return early.
 */
#include "content/menu/StoryMapFocus.hpp"

#include <algorithm>
#include <string>

#include "content/menu/StoryStages.hpp"
#include "engine/core/World.hpp"
#include "game/data/GameState.hpp"
#include "game/frontend/Unlocking.hpp"

namespace content {

float StoryMapFocus::ScrollPositionFor(int stage, float viewHeight, float range) {
    if (range <= 0 || stage < 1 || stage > kStageCount) return 1;
    const float centre = StoryStages()[static_cast<std::size_t>(stage - 1)].centre.y;
    // 1 is the top of the map and 0 the bottom. With a view of 516 and a range of 500, a centre at
    // 458 gives 1 - (458 - 258) / 500 = 0.6; stage 1 clamps to 1.
    return 1 - std::clamp((centre - viewHeight / 2) / range, 0.0f, 1.0f);
}

void StoryMapFocus::Update() {
    // Inactive objects get no updates: a gap in the frames means the map was away.
    const long long frame = world().time().frameCount;
    // lastFrame_ starts at -2, so even frame 0 counts as coming back.
    const bool cameBack = frame != lastFrame_ + 1;
    lastFrame_ = frame;
    if (!cameBack) return;
    const ember::game::SavedProgress& saved = ember::game::GameState::Of(world()).progress;
    const int furthest = ember::game::FurthestOpenStage(saved);
    if (ember::UiScrollView* view = scroll.Get())
        view->SetNormalizedPosition(ScrollPositionFor(furthest, view->rect.h, view->ScrollRange()));
    if (ember::UiElement* g = glow.Get()) {
        const ember::Vec2 c = StoryStages()[static_cast<std::size_t>(furthest - 1)].centre;
        g->rect.x = c.x - g->rect.w / 2;
        g->rect.y = c.y - g->rect.h / 2;
    }
    if (ember::UiText* t = progress.Get()) {
        int open = 0;
        for (int n = 1; n <= kStageCount; ++n)
            if (ember::game::IsStageOpen(saved, n)) ++open;
        t->SetText(std::to_string(open) + " of " + std::to_string(kStageCount) + " stages open");
    }
}

}  // namespace content
