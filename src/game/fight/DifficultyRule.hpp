#pragma once

namespace ember::game {

// How strong the enemy is relative to the hero, from the enemy's side.
enum class Difficulty { Least = 0, Lesser, Less, Equal, Great, Greater, Greatest };

// One row of the difficulty table, chosen by d = hero power rank - enemy power rank.
struct DifficultyRow {
    Difficulty difficulty;
    const char* logName;  // "h3", "h2", "h1", "equal", "e1", "e2", "e3"
    float pPunchStrength, pSub1HitStrength, pSub2HitStrength;
    float ePunchStrength, eSub1HitStrength, eSub2HitStrength;
    int coinAward;
};

const DifficultyRow& DifficultyFor(int rankDifference);

}  // namespace ember::game
