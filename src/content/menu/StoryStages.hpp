#pragma once

#include <array>

#include "engine/core/Math.hpp"

namespace content {

inline constexpr int kStageCount = 47;

// One stop of the story map: the enemy fought there and the centre of its button on the map,
// in map pixels (the map is as wide as the screen and scrolls vertically).
struct StoryStage {
    int number;  // 1..kStageCount
    int enemy;   // fighter index bound to the stage's button
    ember::Vec2 centre;
};

// Enemy of stage n: stages 1-10 fight 2-11, stage 11 fights 1, from 12 on stage n fights n.
// With this order each win opens exactly the following stage. 0 outside the map.
constexpr int StageEnemy(int n) {
    if (n >= 1 && n <= 10) return n + 1;
    if (n == 11) return 1;
    if (n >= 12 && n <= kStageCount) return n;
    return 0;
}

// Size of the scrolled map and the stages laid out on it as a winding trail from the top.
inline constexpr float kStoryMapWidth = 1280;
float StoryMapHeight();
const std::array<StoryStage, kStageCount>& StoryStages();

}  // namespace content
