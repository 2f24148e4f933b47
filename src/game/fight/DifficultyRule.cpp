#include "game/fight/DifficultyRule.hpp"

#include <algorithm>

namespace ember::game {

namespace {
// The stronger side's strengths grow with the gap; the weaker side always has 0.5 / 15 / 25.
constexpr DifficultyRow kRows[] = {
    {Difficulty::Greatest, "e3", 0.5f, 15, 25, 2.0f, 40, 65, 12},  // d <= -3
    {Difficulty::Greater, "e2", 0.5f, 15, 25, 1.5f, 35, 55, 10},   // d == -2
    {Difficulty::Great, "e1", 0.5f, 15, 25, 1.0f, 25, 45, 7},      // d == -1
    {Difficulty::Equal, "equal", 1.0f, 25, 45, 1.0f, 25, 45, 4},   // d == 0
    {Difficulty::Less, "h1", 1.0f, 25, 45, 0.5f, 15, 25, 3},       // d == 1
    {Difficulty::Lesser, "h2", 1.5f, 35, 55, 0.5f, 15, 25, 2},     // d == 2
    {Difficulty::Least, "h3", 2.0f, 40, 65, 0.5f, 15, 25, 1},      // d >= 3
};
}  // namespace

const DifficultyRow& DifficultyFor(int rankDifference) {
    return kRows[std::clamp(rankDifference, -3, 3) + 3];
}

}  // namespace ember::game
