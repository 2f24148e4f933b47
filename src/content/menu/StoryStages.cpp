#include "content/menu/StoryStages.hpp"

#include <cmath>

namespace content {

namespace {

// The trail runs in rows across the map, turning at the ends like a mountain road.
constexpr int kPerRow = 6;
constexpr float kRowPitch = 170;
constexpr float kFirstRowY = 120;
constexpr float kLeftX = 190;
constexpr float kColumnPitch = 180;
constexpr float kBottomMargin = 120;

std::array<StoryStage, kStageCount> Layout() {
    std::array<StoryStage, kStageCount> stages{};
    for (int i = 0; i < kStageCount; ++i) {
        const int row = i / kPerRow, column = i % kPerRow;
        const int slot = row % 2 == 0 ? column : kPerRow - 1 - column;
        // A gentle wave keeps the rows from looking ruled.
        const float wave = 22 * std::sin(0.9f * static_cast<float>(i));
        stages[i] = {i + 1,
                     StageEnemy(i + 1),
                     {kLeftX + slot * kColumnPitch, kFirstRowY + row * kRowPitch + wave}};
    }
    return stages;
}

}  // namespace

float StoryMapHeight() {
    const int rows = (kStageCount + kPerRow - 1) / kPerRow;
    return kFirstRowY + (rows - 1) * kRowPitch + kBottomMargin;
}

const std::array<StoryStage, kStageCount>& StoryStages() {
    static const std::array<StoryStage, kStageCount> stages = Layout();
    return stages;
}

}  // namespace content
