#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.hpp"
#include "game/data/GameState.hpp"
#include "game/fight/EKiShot.hpp"
#include "game/fight/Enemy.hpp"
#include "game/fight/EnemyFight.hpp"
#include "game/fight/PKiShot.hpp"
#include "game/fight/Player.hpp"
#include "game/fight/ShotClash.hpp"
#include "game/match/GameManager.hpp"

using namespace ember;
using namespace ember::game;

// Every difficulty against every pair of shots: H the hero shot is destroyed, E the enemy shot,
// H+E both.
TEST(ShotClash, TableForEveryDifficultyAndPair) {
    const char* const pairs[4][2] = {
        {"PSub1", "ESub1"}, {"PSub1", "ESub2"}, {"PSub2", "ESub1"}, {"PSub2", "ESub2"}};
    struct Row {
        Difficulty difficulty;
        const char* outcome[4];  // in the order of pairs
    };
    const Row rows[] = {
        {Difficulty::Least, {"E", "E", "E", "E"}},    {Difficulty::Lesser, {"E", "E", "E", "E"}},
        {Difficulty::Less, {"E", "H", "E", "E"}},     {Difficulty::Equal, {"H+E", "H", "E", "H+E"}},
        {Difficulty::Great, {"H", "H", "E", "H"}},    {Difficulty::Greater, {"H", "H", "H", "H"}},
        {Difficulty::Greatest, {"H", "H", "H", "H"}},
    };
    for (const Row& r : rows) {
        for (int p = 0; p < 4; ++p) {
            const std::string want = r.outcome[p];
            const ShotClash got = ClashDestroys(r.difficulty, pairs[p][0], pairs[p][1]);
            EXPECT_EQ(got.hero, want.find('H') != std::string::npos)
                << "difficulty " << static_cast<int>(r.difficulty) << ", " << pairs[p][0]
                << " meets " << pairs[p][1];
            EXPECT_EQ(got.enemy, want.find('E') != std::string::npos)
                << "difficulty " << static_cast<int>(r.difficulty) << ", " << pairs[p][0]
                << " meets " << pairs[p][1];
        }
    }
}

namespace {

// Real shots meeting in flight. The enemy's controller is stopped so that only the shots act;
// its component still takes the hits.
class ShotMeeting : public EnemyFight {
  protected:
    void Begin(int hero, int enemy) {
        EnemyFight::Begin(hero, enemy);
        Place(-5, 5);
        EnemyAnimator()->enabled = false;
        StepSeconds(0.05f);
        fight.tally = {};
    }
    int Count(const std::string& tag) const {
        int n = 0;
        for (auto* o : world.Objects())
            if (o->tag == tag && !o->IsBeingDestroyed()) ++n;
        return n;
    }
    int CountNamed(const std::string& name) const {
        int n = 0;
        for (auto* o : world.Objects())
            if (o->name == name && !o->IsBeingDestroyed()) ++n;
        return n;
    }
    // Steps until both shots fly, then until the first of them is gone; true if one went.
    bool StepUntilOneShotGone(const std::string& heroTag, const std::string& enemyTag) {
        if (!StepUntil([&] { return Count(heroTag) == 1 && Count(enemyTag) == 1; }, 1.0f))
            return false;
        return StepUntil([&] { return Count(heroTag) == 0 || Count(enemyTag) == 0; }, 2.0f);
    }
};

}  // namespace

// Equal ranks: the big hero shot passes the small enemy shot, which explodes, and then hits the
// enemy for the full sub-attack-2 damage.
TEST_F(ShotMeeting, AtEqualTheBigHeroShotPassesTheSmallOneAndStillHits) {
    Begin(12, 12);
    ASSERT_EQ(fight._difficulty, Difficulty::Equal);
    Director()->SubAttack2Press();
    Opponent()->DoSubAttack1();
    ASSERT_TRUE(StepUntilOneShotGone("PSub2", "ESub1"));
    EXPECT_EQ(Count("ESub1"), 0);
    EXPECT_EQ(Count("PSub2"), 1) << "the hero shot flies on";
    EXPECT_TRUE(fight.pShooting);
    EXPECT_EQ(fight.tally.clashes, 1);
    EXPECT_FLOAT_EQ(fight.pLife, 100);

    ASSERT_TRUE(StepUntil([&] { return Count("PSub2") == 0; }, 2.0f));
    EXPECT_FLOAT_EQ(fight.eLife, 100 - 45);
    EXPECT_FALSE(fight.pShooting);
    EXPECT_EQ(fight.tally.heroShotHits, 1);
}

// Equal ranks, same size: both shots explode, nobody is hurt.
TEST_F(ShotMeeting, AtEqualSameSizedShotsCancelOut) {
    Begin(12, 12);
    Director()->SubAttack1Press();
    Opponent()->DoSubAttack1();
    ASSERT_TRUE(StepUntilOneShotGone("PSub1", "ESub1"));
    EXPECT_EQ(Count("PSub1"), 0);
    EXPECT_EQ(Count("ESub1"), 0);
    EXPECT_FALSE(fight.pShooting);
    EXPECT_EQ(CountNamed("SmallExplosion"), 2) << "one explosion for each shot";
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(fight.pLife, 100);
    EXPECT_FLOAT_EQ(fight.eLife, 100);
}

// The enemy two ranks above: every hero shot explodes on contact and the enemy shot flies on to
// hit the hero.
TEST_F(ShotMeeting, AtGreaterTheHeroShotAlwaysLoses) {
    Begin(5, 12);
    ASSERT_EQ(fight._difficulty, Difficulty::Greater);
    Director()->SubAttack2Press();
    fight.eProjHitStrength = fight.eSub1HitStrength;
    Opponent()->DoSubAttack1();
    ASSERT_TRUE(StepUntilOneShotGone("PSub2", "ESub1"));
    EXPECT_EQ(Count("PSub2"), 0);
    EXPECT_EQ(Count("ESub1"), 1);
    EXPECT_FALSE(fight.pShooting) << "the exploded hero shot clears the flag";
    ASSERT_TRUE(StepUntil([&] { return Count("ESub1") == 0; }, 2.0f));
    EXPECT_FLOAT_EQ(fight.pLife, 100 - 35);
    EXPECT_FLOAT_EQ(fight.eLife, 100);
}
