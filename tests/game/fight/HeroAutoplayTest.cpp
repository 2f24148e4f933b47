#include <gtest/gtest.h>

#include "game/fight/EKiShot.hpp"
#include "game/fight/Enemy.hpp"
#include "game/fight/EnemyFight.hpp"
#include "game/fight/HeroAutoplay.hpp"

using namespace ember;
using namespace ember::game;

namespace {

class HeroAutoplayTest : public EnemyFight {};

}  // namespace

// The demo bot raises its block against an enemy shot on its way, takes it blocked, and lets
// go of the block once no enemy shot is left.
TEST_F(HeroAutoplayTest, BlocksAnEnemyShotOnItsWayAndLetsGoOnceItIsGone) {
    Begin();
    world.CreateObject("DemoBot").AddComponent<HeroAutoplay>();
    Place(-5, 3);
    Step();
    Opponent()->DoSubAttack1();
    ASSERT_TRUE(StepUntil([&] { return world.FindComponent<EKiShot>() != nullptr; }, 0.5f));
    EXPECT_TRUE(StepUntil([&] { return fight._pState == State::Block; }, 1.0f))
        << "no block against the shot";
    ASSERT_TRUE(StepUntil([&] { return world.FindComponent<EKiShot>() == nullptr; }, 2.0f));
    EXPECT_EQ(fight.tally.enemyShotHits, 1) << "the shot arrived";
    EXPECT_TRUE(StepUntil([&] { return fight._pState != State::Block; }, 0.5f))
        << "still blocking with no shot in flight";
}
