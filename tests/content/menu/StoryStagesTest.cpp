/*
 * Checks the stage table without a scene: the enemy of each stage, the stage that opens after
 * beating it, and the place of the buttons on the map. The order and the layout are tested
 * separately, both from the same list.
 */
#include "content/menu/StoryStages.hpp"

#include <gtest/gtest.h>

#include "game/data/SavedProgress.hpp"

namespace content {
namespace {

TEST(StoryStagesTest, EachWinOpensTheFollowingStage) {
    const auto& stages = StoryStages();
    for (int n = 1; n <= kStageCount; ++n) {
        // Stage n sits at index n - 1. For stage 11 the enemy is 1, and beating 1 must lead to
        // stage 12; stage 47 leads to 48, which is past the end.
        ASSERT_EQ(stages[n - 1].number, n);
        EXPECT_EQ(stages[n - 1].enemy, StageEnemy(n));
        EXPECT_EQ(ember::game::NextStage(StageEnemy(n)), n + 1) << "stage " << n;
    }
    struct Binding {
        int stage, enemy;
    };
    for (Binding b : {Binding{1, 2}, {10, 11}, {11, 1}, {12, 12}, {13, 13}, {47, 47}})
        EXPECT_EQ(StageEnemy(b.stage), b.enemy) << "stage " << b.stage;
    // Numbers just outside 1 to 47 give 0, meaning no enemy.
    EXPECT_EQ(StageEnemy(0), 0);
    EXPECT_EQ(StageEnemy(48), 0);
}

TEST(StoryStagesTest, StagesLieOnTheMapApartAndInOrderDownIt) {
    constexpr float kButton = 110;  // room a stage button with its label needs
    const auto& stages = StoryStages();
    for (const StoryStage& s : stages) {
        EXPECT_GE(s.centre.x - kButton / 2, 0) << s.number;
        EXPECT_LE(s.centre.x + kButton / 2, kStoryMapWidth) << s.number;
        EXPECT_GE(s.centre.y - kButton / 2, 0) << s.number;
        EXPECT_LE(s.centre.y + kButton / 2, StoryMapHeight()) << s.number;
        for (const StoryStage& t : stages) {
            // Looks at each pair once and skips the stage itself.
            if (t.number <= s.number) continue;
            const float dx = s.centre.x - t.centre.x, dy = s.centre.y - t.centre.y;
            EXPECT_GE(dx * dx + dy * dy, kButton * kButton) << s.number << " and " << t.number;
        }
    }
    // Neighbours stay close, so the trail between them is a short step.
    for (int i = 1; i < kStageCount; ++i) {
        const ember::Vec2 a = stages[i - 1].centre, b = stages[i].centre;
        EXPECT_LT(std::abs(a.x - b.x) + std::abs(a.y - b.y), 260) << "stage " << i + 1;
        // y grows downwards; the 60 units allow for stages of one row lying at slightly different
        // heights.
        EXPECT_GE(b.y + 60, a.y) << "the trail never climbs back up a row";
    }
    EXPECT_GT(StoryMapHeight(), 720) << "the map scrolls";
}

}  // namespace
}  // namespace content
