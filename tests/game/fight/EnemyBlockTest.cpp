#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "game/fight/EKiShot.hpp"
#include "game/fight/EMoveBehavior.hpp"
#include "game/fight/Enemy.hpp"
#include "game/fight/EnemyFight.hpp"
#include "game/fight/PKiShot.hpp"
#include "game/fight/Player.hpp"
#include "game/match/GameManager.hpp"

using namespace ember;
using namespace ember::game;

namespace {

// The enemy walking at the hero, who fires its first special attack from 6 units away.
class EnemyBlock : public EnemyFight {
  protected:
    void RaiseBlock() {
        Begin();  // 5 vs 12: Greater, so a hero shot loses every clash
        Place(-4, 2);
        StepSeconds(0.05f);
        ASSERT_EQ(EnemyStateName(), "Move");
        Director()->SubAttack1Press();
        ASSERT_TRUE(StepUntilEnemyIn("Block", 0.5f));
        ASSERT_TRUE(fight.pShooting);
    }
    GameObject* HeroShot() const {
        auto* shot = world.FindComponent<PKiShot>();
        return shot ? &shot->gameObject() : nullptr;
    }
};

}  // namespace

// The hero's shot is destroyed in a clash and never arrives: the enemy drops its block as soon
// as no hero shot is in flight, and goes back to its move state to decide again.
TEST_F(EnemyBlock, BlockEndsWhenTheAwaitedShotDiesInAClash) {
    RaiseBlock();
    ASSERT_NE(HeroShot(), nullptr);
    Opponent()->DoSubAttack1();  // an enemy shot on its way towards the hero's
    ASSERT_TRUE(StepUntil([&] { return HeroShot() == nullptr; }, 1.0f)) << "no clash";
    EXPECT_FALSE(fight.pShooting);
    ASSERT_TRUE(StepUntilEnemyIn("Move", 0.1f)) << "still blocking a shot that is gone";
    EXPECT_FALSE(EnemyAnimator()->GetBool("block"));
    EXPECT_FLOAT_EQ(fight.eLife, 100) << "the destroyed shot did no damage";
    StepSeconds(0.5f);
    EXPECT_NE(EnemyStateName(), "Block") << "no block without a hero shot in flight";
}

// The shooting flag stays set when a hero shot leaves the stage; the block is dropped all the
// same, since no hero shot exists any more.
TEST_F(EnemyBlock, BlockEndsWhenTheAwaitedShotLeavesTheStage) {
    RaiseBlock();
    ASSERT_NE(HeroShot(), nullptr);
    HeroShot()->transform().SetPosition({8.6f, -1.8f, 0});
    Step();
    ASSERT_EQ(HeroShot(), nullptr);
    EXPECT_TRUE(fight.pShooting) << "leaving the stage does not clear the flag";
    ASSERT_TRUE(StepUntilEnemyIn("Move", 0.1f));
    EXPECT_FALSE(EnemyAnimator()->GetBool("block"));
}

// Only a hero shot holds the block: once the hero's shot has left the stage (the flag still
// set), the enemy's own shot in flight is no reason to go on blocking.
TEST_F(EnemyBlock, TheEnemysOwnShotDoesNotHoldTheBlock) {
    RaiseBlock();
    Opponent()->DoSubAttack1();
    ASSERT_TRUE(StepUntil([&] { return world.FindComponent<EKiShot>() != nullptr; }, 0.5f));
    ASSERT_NE(HeroShot(), nullptr) << "the shots met before the test could part them";
    HeroShot()->transform().SetPosition({8.6f, -1.8f, 0});
    Step();
    ASSERT_EQ(HeroShot(), nullptr);
    ASSERT_NE(world.FindComponent<EKiShot>(), nullptr) << "the enemy shot still flies";
    EXPECT_TRUE(fight.pShooting);
    EXPECT_TRUE(StepUntilEnemyIn("Move", 0.1f)) << "blocks while only its own shot flies";
}

// While the awaited shot is on its way the block holds.
TEST_F(EnemyBlock, BlockHoldsWhileTheShotFlies) {
    RaiseBlock();
    int frames = 0;
    while (HeroShot() && fight.eLife == 100) {
        EXPECT_EQ(EnemyStateName(), "Block");
        EXPECT_TRUE(EnemyAnimator()->GetBool("block"));
        Step();
        ASSERT_LT(++frames, 120);
    }
    EXPECT_GT(frames, 10) << "the shot was in flight for a while";
    EXPECT_FLOAT_EQ(fight.eLife, 100 - (fight.pSub1HitStrength - 5)) << "blocked hit";
}

// A hero that fires facing away from the enemy is not blocked: the enemy keeps walking.
TEST_F(EnemyBlock, ShotFiredFacingAwayIsNotBlocked) {
    Begin();
    Place(-2, 3);
    Director()->LeftMoveButton();
    StepSeconds(0.1f);
    Director()->LeftMoveButtonCancel();
    StepSeconds(0.1f);
    ASSERT_FALSE(fight.pFacingRight);
    ASSERT_EQ(fight._eState, State::Move);
    Director()->SubAttack1Press();
    ASSERT_TRUE(StepUntil([&] { return fight.pShooting; }, 0.5f));
    const float x = EnemyX();
    StepSeconds(0.2f);
    EXPECT_EQ(fight._eState, State::Move);
    EXPECT_EQ(EnemyStateName(), "Move");
    EXPECT_LT(EnemyX(), x - 0.5f) << "walks on";
}
