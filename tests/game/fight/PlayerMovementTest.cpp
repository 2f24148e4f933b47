/*
 * Drives the hero through the director's move buttons and through held keys, then reads the result
 * from the shared `fight` state, the rigidbody and the animator. Input becomes motion in stages: a
 * press sets `horizontalInput`, one physics step switches the state to Move, and the next gives
 * the hero its velocity. `lockMove` can hold a pressed direction back until a step has seen no
 * input. The `PlayerMovement` tests start with the countdown over, while `PlayerCountdown` starts
 * its own fight to check the time before that.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/FightFixture.hpp"
#include "game/fight/Enemy.hpp"
#include "game/fight/Player.hpp"
#include "game/match/GameManager.hpp"

using namespace ember;
using namespace ember::game;
using State = Character::State;

namespace {

// A running fight against an enemy that stands still: its component and its controller (the
// AI lives in the hooks) are switched off, so only the hero acts.
class PlayerMovement : public FightFixture {
  protected:
    // The countdown has to be skipped before any press, because input has no effect on the hero
    // until it ends.
    void SetUp() override {
        StartFight(2, 5, 12);
        SkipCountdown();
        FreezeEnemy();
    }
    // One frame holding exactly one physics step.
    void PhysicsFrame(int n = 1) {
        // The 0.02 s frame makes distances easy to count: at 5 units per second one walking step
        // covers 0.1 units.
        for (int i = 0; i < n; ++i) {
            world.input().BeginFrame();
            world.Step(0.02f);
        }
    }
    Transform& HeroT() { return Hero()->transform(); }
    Transform& EnemyT() { return world.FindWithTag("Enemy")->transform(); }
    float HeroVx() { return Hero()->rigidBody->velocity().x; }
};

}  // namespace

TEST_F(PlayerMovement, FirstStepSwitchesToMoveAtRestTheNextOneWalksAndTheFrameTurns) {
    const float x0 = HeroT().Position().x;
    Director()->LeftMoveButton();

    PhysicsFrame();
    EXPECT_EQ(fight._pState, State::Move);
    EXPECT_EQ(HeroVx(), 0) << "the switching step leaves the hero at rest";
    EXPECT_FLOAT_EQ(HeroT().Position().x, x0);
    EXPECT_FALSE(fight.pFacingRight) << "the frame after the switch turns the hero";
    EXPECT_LT(HeroT().LocalScale().x, 0);
    EXPECT_TRUE(HeroAnimator()->GetBool("move"));

    PhysicsFrame();
    EXPECT_FLOAT_EQ(HeroVx(), -5);
    EXPECT_NEAR(HeroT().Position().x, x0 - 0.1f, 1e-4);
    EXPECT_TRUE(Hero()->dustOn);
    EXPECT_TRUE(Hero()->runDust->IsPlaying());

    Director()->LeftMoveButtonCancel();
    PhysicsFrame(2);
    EXPECT_FALSE(HeroAnimator()->GetBool("move"));
    // The animator flag drops first; `_pState` returns to Idle only once the animation reaches its
    // idle hook, hence the extra time.
    StepSeconds(0.1f);
    EXPECT_EQ(fight._pState, State::Idle) << "the idle hook ends the walk";
    EXPECT_FALSE(Hero()->dustOn);
    EXPECT_EQ(Hero()->runDust->ParticleCount(), 0) << "dust is stopped and cleared at once";
}

TEST_F(PlayerMovement, MoveButtonHeldThroughAPunchWalksOnlyAfterARelease) {
    Director()->RightMoveButton();
    StepSeconds(0.2f);
    ASSERT_FLOAT_EQ(HeroVx(), 5);

    TapKey(Key::F);
    Step();
    EXPECT_EQ(fight._pState, State::Attack);
    EXPECT_TRUE(fight.lockMove);
    StepSeconds(0.6f);  // the single punch plays out and the animation is back in Idle
    ASSERT_EQ(fight._pState, State::Idle);

    const float x = HeroT().Position().x;
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(HeroT().Position().x, x) << "still holding: lockMove keeps the hero put";
    EXPECT_EQ(fight._pState, State::Idle);

    Director()->RightMoveButtonCancel();
    // A step has to run between release and press. Without it no step would see zero input, and
    // `lockMove` would still hold the hero.
    PhysicsFrame();
    EXPECT_FALSE(fight.lockMove) << "a step that sees no input clears lockMove";
    Director()->RightMoveButton();
    StepSeconds(0.2f);
    EXPECT_EQ(fight._pState, State::Move);
    EXPECT_FLOAT_EQ(HeroVx(), 5);
    EXPECT_GT(HeroT().Position().x, x + 0.5f);
}

// Differing facings stop the walk at 1.06 units but not at 1.2, and equal facings let it through
// even at 1.0. The rule looks at facing, not direction of travel, so a hero walking away back to
// back is held too.
TEST_F(PlayerMovement, CloseToTheEnemyWithFacingsThatDifferTheHeroDoesNotWalk) {
    struct Row {
        const char* name;
        bool heroRight, enemyRight;
        float input, enemyDistance;
        bool walks;
    };
    const Row rows[] = {
        {"face to face at 1.0", true, false, +1, 1.0f, false},
        {"same facing at 1.0", true, true, +1, 1.0f, true},
        {"back to back at 1.0, walking away", false, true, -1, 1.0f, false},
        {"face to face at 1.06", true, false, +1, 1.06f, false},
        {"face to face at 1.2", true, false, +1, 1.2f, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The previous row leaves a button held and the hero possibly walking. Both are undone
        // here so that each row starts from Idle.
        Director()->RightMoveButtonCancel();
        Director()->LeftMoveButtonCancel();
        PhysicsFrame(2);
        StepSeconds(0.1f);
        ASSERT_EQ(fight._pState, State::Idle);
        // In each row the input points the way the hero faces, so walking does not turn it and
        // change the case under test.
        if (fight.pFacingRight != r.heroRight) Hero()->FlipPlayer(r.heroRight ? 1.0f : -1.0f);
        fight.eFacingRight = r.enemyRight;
        HeroT().SetPosition({0, HeroT().Position().y, 0});
        EnemyT().SetPosition({r.enemyDistance, EnemyT().Position().y, 0});

        if (r.input > 0)
            Director()->RightMoveButton();
        else
            Director()->LeftMoveButton();
        PhysicsFrame(2);  // the switch to Move, then the first walking step
        // A blocked hero still enters Move; only its velocity stays 0.
        EXPECT_EQ(fight._pState, State::Move);
        EXPECT_FLOAT_EQ(HeroVx(), r.walks ? 5 * r.input : 0);
        EXPECT_FLOAT_EQ(HeroT().Position().x, r.walks ? 0.1f * r.input : 0);
    }
}

// Rolling from one direction to the other: releasing the first keeps the hero walking the way
// still held, by key (A and D, Left and Right) and by the on-screen buttons.
TEST_F(PlayerMovement, ReleasingOneDirectionWalksTheOneStillHeld) {
    // Eight units apart, the closeness rule cannot stop the walk.
    HeroT().SetPosition({-3, HeroT().Position().y, 0});
    EnemyT().SetPosition({5, EnemyT().Position().y, 0});
    struct Row {
        Key first, second;
    };
    for (const Row r : {Row{Key::A, Key::D}, Row{Key::Right, Key::Left}}) {
        HoldKey(r.first);
        Step(3);
        HoldKey(r.second);
        Step(3);
        ReleaseKey(r.first);
        Step(3);
        const float towards = r.second == Key::D || r.second == Key::Right ? 1 : -1;
        EXPECT_EQ(fight.horizontalInput, towards);
        EXPECT_FLOAT_EQ(HeroVx(), 5 * towards) << "still walking";
        ReleaseKey(r.second);
        Step(3);
        EXPECT_EQ(fight.horizontalInput, 0);
    }
    // No step runs between these calls, so the button handlers themselves must restore the
    // direction still held.
    Director()->RightMoveButton();
    Director()->LeftMoveButton();
    Director()->LeftMoveButtonCancel();
    EXPECT_EQ(fight.horizontalInput, 1);
    Director()->RightMoveButtonCancel();
    EXPECT_EQ(fight.horizontalInput, 0);
}

class PlayerCountdown : public FightFixture {};

TEST_F(PlayerCountdown, NoInputIsReadUntilGoThenTheHeldKeysAreReadInPollOrder) {
    StartFight(2, 5, 12);
    Player* hero = Hero();
    ASSERT_NE(hero, nullptr);
    const float x0 = hero->transform().Position().x;
    HoldKey(Key::E);
    HoldKey(Key::C);
    TapKey(Key::F);
    Director()->LeftMoveButton();
    StepSeconds(0.3f);
    Director()->PunchPress();
    Director()->SubAttack1Press();
    StepSeconds(0.3f);
    // `gameStart` is already true during the countdown, so it does not tell whether input is being
    // read.
    EXPECT_TRUE(fight.gameStart);
    EXPECT_EQ(fight._pState, State::Idle);
    EXPECT_EQ(fight.energy, 100);
    EXPECT_EQ(hero->punchNum, 0);
    EXPECT_FLOAT_EQ(hero->transform().Position().x, x0);
    EXPECT_TRUE(fight.pFacingRight);

    // The left button is let go, but E and C stay held, so the first polled frame finds both and
    // the order of polling decides.
    Director()->LeftMoveButtonCancel();
    SkipCountdown();
    Step();
    EXPECT_EQ(fight._pState, State::Block) << "block is polled before charge";
    EXPECT_FALSE(hero->nowCharging);
}

TEST_F(PlayerMovement, MoveButtonHeldThroughAPauseDoesNotWalkUntilPressedAgain) {
    Director()->RightMoveButton();
    StepSeconds(0.2f);
    ASSERT_FLOAT_EQ(HeroVx(), 5);

    fight.gamePaused = true;
    world.time().timeScale = 0;
    // Game time stands still for these frames, so `lockMove` has to be set by per-frame code that
    // runs during a pause.
    Step(10);
    EXPECT_TRUE(fight.lockMove);
    fight.gamePaused = false;
    world.time().timeScale = 1;

    const float x = HeroT().Position().x;
    // Without the lock, half a second at 5 units per second would carry the hero about 2.5 units.
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(HeroT().Position().x, x);
    EXPECT_FLOAT_EQ(HeroVx(), 0);

    Director()->RightMoveButtonCancel();
    PhysicsFrame(2);
    StepSeconds(0.1f);
    Director()->RightMoveButton();
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(HeroVx(), 5);
    EXPECT_GT(HeroT().Position().x, x + 0.5f);
}
