/*
 * Checks the table that turns a difference d into hit strengths for both sides and a coin award.
 * Positive d favours the hero and pays less, negative d favours the enemy and pays more, from 1
 * coin up to 12. One test compares exact rows, the other checks a balance rule across a range of
 * d.
 */
#include <gtest/gtest.h>

#include "game/fight/DifficultyRule.hpp"

using namespace ember::game;

namespace {
struct Row {
    int d;
    Difficulty difficulty;
    const char* logName;
    float pPunch, pSub1, pSub2, ePunch, eSub1, eSub2;
    int coins;
};
}  // namespace

TEST(DifficultyRule, EveryRowOfTheTableIncludingTheClampedEnds) {
    // 36 and 3 expect the same row, as do -36 and -3: beyond 3 either way the result no longer
    // changes.
    const Row rows[] = {
        {36, Difficulty::Least, "h3", 2, 40, 65, 0.5f, 15, 25, 1},
        {3, Difficulty::Least, "h3", 2, 40, 65, 0.5f, 15, 25, 1},
        {2, Difficulty::Lesser, "h2", 1.5f, 35, 55, 0.5f, 15, 25, 2},
        {1, Difficulty::Less, "h1", 1, 25, 45, 0.5f, 15, 25, 3},
        {0, Difficulty::Equal, "equal", 1, 25, 45, 1, 25, 45, 4},
        {-1, Difficulty::Great, "e1", 0.5f, 15, 25, 1, 25, 45, 7},
        {-2, Difficulty::Greater, "e2", 0.5f, 15, 25, 1.5f, 35, 55, 10},
        {-3, Difficulty::Greatest, "e3", 0.5f, 15, 25, 2, 40, 65, 12},
        {-36, Difficulty::Greatest, "e3", 0.5f, 15, 25, 2, 40, 65, 12},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("d = " + std::to_string(r.d));
        const DifficultyRow& got = DifficultyFor(r.d);
        EXPECT_EQ(got.difficulty, r.difficulty);
        EXPECT_STREQ(got.logName, r.logName);
        EXPECT_FLOAT_EQ(got.pPunchStrength, r.pPunch);
        EXPECT_FLOAT_EQ(got.pSub1HitStrength, r.pSub1);
        EXPECT_FLOAT_EQ(got.pSub2HitStrength, r.pSub2);
        EXPECT_FLOAT_EQ(got.ePunchStrength, r.ePunch);
        EXPECT_FLOAT_EQ(got.eSub1HitStrength, r.eSub1);
        EXPECT_FLOAT_EQ(got.eSub2HitStrength, r.eSub2);
        EXPECT_EQ(got.coinAward, r.coins);
    }
}

TEST(DifficultyRule, AtMostOneSideIsStrongerThanEqual) {
    // The range runs past the clamps at 3 and -3, so the end rows are covered too.
    for (int d = -6; d <= 6; ++d) {
        const DifficultyRow& r = DifficultyFor(d);
        bool heroAbove = r.pPunchStrength > 1 || r.pSub1HitStrength > 25 || r.pSub2HitStrength > 45;
        bool enemyAbove =
            r.ePunchStrength > 1 || r.eSub1HitStrength > 25 || r.eSub2HitStrength > 45;
        EXPECT_FALSE(heroAbove && enemyAbove) << d;
        // At 0 both sides hit with 1, 25 and 45, so neither is the weak one. The exact float
        // comparisons work because 0.5, 15 and 25 have exact float values.
        if (d != 0) {
            bool heroWeak =
                r.pPunchStrength == 0.5f && r.pSub1HitStrength == 15 && r.pSub2HitStrength == 25;
            bool enemyWeak =
                r.ePunchStrength == 0.5f && r.eSub1HitStrength == 15 && r.eSub2HitStrength == 25;
            EXPECT_TRUE(heroWeak != enemyWeak) << "exactly one side is the weak one at d = " << d;
        }
    }
}
