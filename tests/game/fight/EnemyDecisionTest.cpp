#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/fight/EMoveBehavior.hpp"
#include "game/fight/Enemy.hpp"
#include "game/fight/EnemyFight.hpp"
#include "game/fight/Player.hpp"
#include "game/match/GameManager.hpp"

using namespace ember;
using namespace ember::game;

namespace {

class EnemyDecision : public EnemyFight {};

int CountTagged(const World& w, const std::string& tag) {
    int n = 0;
    for (auto* o : w.Objects())
        if (o->tag == tag && !o->IsBeingDestroyed()) ++n;
    return n;
}

}  // namespace

// The choice table on the real enemy, one decision per row (a fresh hook each time, fed the
// number through firstMove so that nothing is drawn).
TEST_F(EnemyDecision, ChoiceTableByNumberEnergyAndHeroState) {
    Begin();
    struct Row {
        float rand;
        int energy;
        State hero;
        State expect;
        bool charge;
        float projStrength;  // -1: left as it was
    };
    const float sub1 = fight.eSub1HitStrength, sub2 = fight.eSub2HitStrength;
    const Row rows[] = {
        {0.0f, 100, State::Idle, State::Move, false, -1},
        {0.3f, 100, State::Idle, State::Move, false, -1},  // 0.3 belongs to the walking row
        {0.3f, 0, State::Idle, State::Move, false, -1},
        {0.3001f, 100, State::Idle, State::SubAttack1, false, sub1},
        {0.5f, 40, State::Idle, State::SubAttack1, false, sub1},
        {0.5f, 39, State::Idle, State::Charge, true, -1},
        {0.5f, 39, State::Attack, State::Move, false, -1},
        {0.5f, 39, State::SubAttack1, State::Move, false, -1},
        {0.7f, 100, State::Idle, State::SubAttack1, false, sub1},  // 0.7 is the middle row
        {0.7001f, 100, State::Idle, State::SubAttack2, false, sub2},
        {0.8f, 65, State::Idle, State::SubAttack2, false, sub2},
        {0.8f, 64, State::SubAttack2, State::Move, false, -1},
        {0.8f, 64, State::Block, State::Charge, true, -1},
        {1.0f, 64, State::Idle, State::Charge, true, -1},
    };
    Animator& animator = *EnemyAnimator();
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "rand " << r.rand << " energy " << r.energy << " hero "
                                        << StateName(r.hero));
        EMoveBehavior hook;
        hook.rand = r.rand;
        fight.firstMove = true;
        fight.eEnergy = r.energy;
        fight._pState = r.hero;
        fight.eProjHitStrength = -1;
        animator.SetBool("charge", false);

        hook.OnStateEnter(animator);

        EXPECT_EQ(fight._eState, r.expect);
        EXPECT_EQ(animator.GetBool("charge"), r.charge);
        EXPECT_EQ(fight.eProjHitStrength, r.projStrength);
        EXPECT_FALSE(fight.firstMove);
        EXPECT_EQ(fight.eEnergy, r.energy) << "deciding spends no energy";
    }
}

TEST_F(EnemyDecision, FreshDecisionsDrawFromTheWorldRandomAndFightOverStopsAfterTheHitPause) {
    Begin();
    Animator& animator = *EnemyAnimator();
    EMoveBehavior hook;
    fight.firstMove = false;
    hook.OnStateEnter(animator);
    const float first = hook.rand;
    hook.OnStateEnter(animator);
    EXPECT_NE(hook.rand, first) << "every decision without firstMove draws anew";
    EXPECT_GE(hook.rand, 0.0f);
    EXPECT_LE(hook.rand, 1.0f);

    // Fight over: the hit pause is still armed, then nothing is decided.
    fight.gameOver = true;
    fight._pState = State::Hit;
    fight._eState = State::Block;
    hook.rand = 0.9f;
    hook.OnStateEnter(animator);
    EXPECT_TRUE(hook.doPHitCDown);
    EXPECT_FLOAT_EQ(hook.pHitCoolDown, 0.7f);
    EXPECT_EQ(fight._eState, State::Block);
    EXPECT_FLOAT_EQ(hook.rand, 0.9f);
}

// The countdown holds the enemy in its idle state; "GO!!" sends it into the move state, whose
// first decision is a walk for a new enemy, whatever its energy.
TEST_F(EnemyDecision, CountdownEndSendsTheEnemyOnAndItsFirstDecisionWalks) {
    StartFight(2, 5, 12);
    StepSeconds(1.0f);
    ASSERT_TRUE(fight.gameStart);
    EXPECT_EQ(EnemyStateName(), "Idle");
    EXPECT_FALSE(EnemyAnimator()->GetBool("move")) << "entering idle during the countdown";
    EXPECT_FALSE(fight.firstMove);
    EXPECT_TRUE(fight.gameStarted);

    SkipCountdown();  // stops after the frame in which "GO!!" showed
    EXPECT_TRUE(EnemyAnimator()->GetBool("move")) << "set in the very frame the countdown ended";
    EXPECT_FALSE(fight.gameStarted);
    EXPECT_TRUE(fight.firstMove);

    Step();
    EXPECT_EQ(EnemyStateName(), "Move");
    ASSERT_NE(Brain(), nullptr);
    EXPECT_EQ(fight._eState, State::Move);
    EXPECT_FALSE(fight.firstMove);
    EXPECT_EQ(Brain()->rand, 0.0f) << "no number is drawn for the first decision";

    const float x = EnemyX();
    StepSeconds(0.2f);
    EXPECT_NEAR(EnemyX(), x - 5 * 0.2f, 0.02f) << "walks at 5 units per second towards the hero";
    EXPECT_EQ(EnemyObject().transform().Position().z, 0);
}

// Special attacks chosen by the decision are carried out by the controller: the trigger leads
// into the attack state, whose hook fires the shot and spends the energy once.
TEST_F(EnemyDecision, ChosenSpecialAttacksFireTheirShotAndSpendEnergyOnce) {
    Begin();
    struct Row {
        float rand;
        const char* state;
        const char* shotTag;
        int energyLeft;
    };
    for (const Row r :
         {Row{0.7f, "SubAttack1", "ESub1", 60}, Row{0.9f, "SubAttack2", "ESub2", 35}}) {
        SCOPED_TRACE(r.state);
        Place(-6, 3);
        fight.eEnergy = 100;
        Redecide(r.rand);
        ASSERT_TRUE(StepUntilEnemyIn(r.state, 0.2f));
        EXPECT_EQ(fight.eEnergy, r.energyLeft);
        EXPECT_EQ(fight.theESub, r.state[9] == '1' ? 1 : 2);
        EXPECT_EQ(CountTagged(world, r.shotTag), 1);
        ASSERT_TRUE(StepUntilEnemyIn("Move", 1.0f));
        EXPECT_EQ(fight.eEnergy, r.energyLeft) << "one shot per entering";
        EXPECT_FALSE(EnemyAnimator()->GetTrigger("subattack1"));
        EXPECT_FALSE(EnemyAnimator()->GetTrigger("subattack2"));
        StepSeconds(1.5f);  // the shot leaves or hits
    }
}

// The enemy's shots are paid as they are made: whatever order its controller runs in, a shot
// without the energy for it is not made, and leaving the move state drops a pending
// "subattack2" as it drops "subattack1".
TEST_F(EnemyDecision, NoShotWithoutItsEnergyAndNoPendingSubAttackAfterTheMoveState) {
    Begin();
    Place(-6, 3);
    struct Row {
        int energy;
        bool big;
        int shots;
        int energyLeft;
    };
    for (const Row r :
         {Row{39, false, 0, 39}, Row{40, false, 1, 0}, Row{64, true, 0, 64}, Row{65, true, 1, 0}}) {
        SCOPED_TRACE(std::to_string(r.energy) + (r.big ? " big" : " small"));
        const char* tag = r.big ? "ESub2" : "ESub1";
        const int before = CountTagged(world, tag);
        fight.eEnergy = r.energy;
        if (r.big)
            Opponent()->DoSubAttack2();
        else
            Opponent()->DoSubAttack1();
        Step();
        EXPECT_EQ(CountTagged(world, tag) - before, r.shots);
        EXPECT_EQ(fight.eEnergy, r.energyLeft);
    }

    ASSERT_TRUE(StepUntilEnemyIn("Move"));
    EnemyAnimator()->SetTrigger("subattack2");
    Brain()->OnStateExit(*EnemyAnimator());
    EXPECT_FALSE(EnemyAnimator()->GetTrigger("subattack2"));
}

// Low energy and a calm hero: the enemy charges to exactly 100, 1 point per 0.05 s, then returns
// to its move state. An attacking hero breaks the charge off at once.
TEST_F(EnemyDecision, ChargeStateFillsToExactlyOneHundredAndYieldsToAnAttack) {
    Begin();
    Place(-6, 4);
    fight.eEnergy = 30;
    Redecide(0.5f);
    ASSERT_TRUE(StepUntilEnemyIn("Charge", 0.1f));
    EXPECT_TRUE(Opponent()->nowCharging);
    EXPECT_TRUE(Director()->audioSourceEC->isPlaying());
    const int atEntry = fight.eEnergy;
    StepSeconds(1.0f);
    EXPECT_NEAR(fight.eEnergy, atEntry + 20, 1);
    ASSERT_TRUE(StepUntilEnemyIn("Move", 3.0f));
    EXPECT_EQ(fight.eEnergy, 100);
    EXPECT_FALSE(EnemyAnimator()->GetBool("charge"));
    EXPECT_FALSE(Opponent()->nowCharging);
    EXPECT_FALSE(Opponent()->IsRoutineRunning("ChargeEnergy"));
    EXPECT_FALSE(Director()->audioSourceEC->isPlaying());

    // Charging again; the hero's punch ends it in the first frame, whatever the energy.
    Place(-6, 4);
    fight.eEnergy = 10;
    Redecide(0.5f);
    ASSERT_TRUE(StepUntilEnemyIn("Charge", 0.1f));
    fight._pState = State::Attack;
    Step();
    EXPECT_FALSE(EnemyAnimator()->GetBool("charge"));
    Step();
    EXPECT_EQ(EnemyStateName(), "Move");
    EXPECT_FALSE(Opponent()->IsRoutineRunning("ChargeEnergy"));
    EXPECT_FALSE(Opponent()->nowCharging);
    fight._pState = State::Idle;
}

// Charging from 99 gains one point and ends at 100 after the next wait; from 100 it ends at once.
TEST_F(EnemyDecision, ChargeRoutineStopsAtExactlyOneHundred) {
    Begin();
    Enemy& enemy = *Opponent();
    fight.eEnergy = 99;
    enemy.StartCharge();
    EXPECT_EQ(fight.eEnergy, 100) << "the first pass runs at once";
    EXPECT_TRUE(enemy.IsRoutineRunning("ChargeEnergy"));
    StepSeconds(0.1f);
    EXPECT_EQ(fight.eEnergy, 100);
    EXPECT_FALSE(enemy.IsRoutineRunning("ChargeEnergy"));
    EXPECT_FALSE(enemy.nowCharging);

    enemy.StopCharge();
    enemy.StartCharge();
    EXPECT_EQ(fight.eEnergy, 100) << "no gain from 100";
    EXPECT_FALSE(enemy.IsRoutineRunning("ChargeEnergy"));
    enemy.StopCharge();

    // Paused (time scale 0): no gain.
    fight.eEnergy = 50;
    enemy.StartCharge();
    world.time().timeScale = 0;
    StepSeconds(0.5f);
    EXPECT_EQ(fight.eEnergy, 51);
    world.time().timeScale = 1;
    enemy.StopCharge();
}

// Punch reach is 1.37 units, the bound included.
TEST_F(EnemyDecision, PunchesWithinReachAndWalksJustBeyondIt) {
    Begin();
    struct Row {
        float enemyX;
        bool punches;
    };
    for (const Row r : {Row{1.371f, false}, Row{1.37f, true}}) {
        SCOPED_TRACE(r.enemyX);
        fight.punching = false;
        Place(0, r.enemyX);
        Redecide(0.1f);
        if (r.punches) {
            EXPECT_TRUE(fight.punching);
            EXPECT_FLOAT_EQ(EnemyX(), r.enemyX) << "no step towards the hero";
            Step();
            EXPECT_EQ(EnemyStateName(), "Punch1");
        } else {
            EXPECT_FALSE(fight.punching);
            EXPECT_LT(EnemyX(), r.enemyX) << "walks";
        }
        ASSERT_TRUE(StepUntilEnemyIn("Move", 1.5f));
        Place(-6, 4);
        ASSERT_TRUE(StepUntilHeroRecovered());
    }
}

// During the second punch the hero steps back: beyond 1.37 the combo breaks off, at 1.37 it
// goes on into the third punch.
TEST_F(EnemyDecision, SecondPunchBreaksOffWhenTheHeroStepsOutOfReach) {
    Begin();
    struct Row {
        float heroXInPunch2;  // enemy stands at 1.37
        const char* next;
    };
    for (const Row r : {Row{-0.13f, "Move"}, Row{0.0f, "Punch3"}}) {
        SCOPED_TRACE(r.heroXInPunch2);
        Place(0, 1.37f);
        Redecide(0.1f);
        ASSERT_TRUE(StepUntilEnemyIn("Punch2", 1.0f));
        HeroObject().transform().SetPosition({r.heroXInPunch2, -3, 0});
        ASSERT_TRUE(StepUntil([&] { return EnemyStateName() != "Punch2"; }, 0.5f));
        EXPECT_EQ(EnemyStateName(), r.next);
        if (std::string(r.next) == "Move") {
            EXPECT_FALSE(fight.punching);
            EXPECT_FALSE(EnemyAnimator()->GetTrigger("punchExit")) << "used by the break-off";
        } else {
            EXPECT_TRUE(fight.punching);
            ASSERT_TRUE(StepUntilEnemyIn("Move", 0.5f));
            EXPECT_FALSE(fight.punching) << "the third punch ends the combo";
        }
        Place(-6, 4);
        ASSERT_TRUE(StepUntilHeroRecovered());
    }
}

// Entering the move state while the hero is hurt: the hero's "hit" is cleared and for 0.7 s the
// enemy neither walks nor punches nor fires.
TEST_F(EnemyDecision, HitPauseHoldsTheEnemyForSevenTenths) {
    Begin();
    Place(-4, 3);
    Brain()->rand = 0.8f;  // a decision that would fire at once
    fight.firstMove = true;
    fight.eEnergy = 100;
    EnemyAnimator()->SetTrigger("hit");
    ASSERT_TRUE(StepUntilEnemyIn("Hit"));
    fight._pState = State::Hit;
    HeroAnimator()->SetBool("hit", true);
    ASSERT_TRUE(StepUntilEnemyIn("Move"));
    EXPECT_FALSE(HeroAnimator()->GetBool("hit"));
    EXPECT_TRUE(Brain()->doPHitCDown);
    EXPECT_EQ(fight._eState, State::SubAttack2);
    fight._pState = State::Idle;

    const float x = EnemyX();
    StepSeconds(0.65f);
    EXPECT_EQ(EnemyStateName(), "Move") << "no attack during the pause";
    EXPECT_FALSE(EnemyAnimator()->GetTrigger("subattack2"));
    EXPECT_EQ(EnemyX(), x);
    ASSERT_TRUE(StepUntilEnemyIn("SubAttack2", 0.2f));
    EXPECT_FALSE(Brain()->doPHitCDown);
}

// Once the fight is over, the move state only holds the enemy still.
TEST_F(EnemyDecision, FightOverHoldsTheEnemyStill) {
    Begin();
    Place(-4, 3);
    StepSeconds(0.1f);
    ASSERT_EQ(EnemyStateName(), "Move");
    fight.gameOver = true;
    Opponent()->rigidBody->SetVelocity({3, 0});
    Step();
    EXPECT_EQ(Opponent()->rigidBody->velocity().x, 0);
    const float x = EnemyX();
    StepSeconds(0.3f);
    EXPECT_NEAR(EnemyX(), x, 1e-4) << "no walking";
    EXPECT_FALSE(EnemyAnimator()->GetTrigger("punch"));
}

// A shot that throws the enemy out of its punch combo ends the combo: once up again, the enemy
// walks back in and punches anew instead of standing beside the hero.
TEST_F(EnemyDecision, ThrowDuringAComboEndsItSoTheEnemyPunchesAgain) {
    Begin();
    Place(0, 1.2f);
    Redecide(0.1f);
    ASSERT_TRUE(StepUntilEnemyIn("Punch1", 0.2f));
    ASSERT_TRUE(fight.punching);
    fight.pProjHitStrength = 10;
    Opponent()->EnemyProjectileHit();
    ASSERT_TRUE(StepUntilEnemyIn("FlyBack", 0.1f));
    EXPECT_FALSE(fight.punching);
    Brain()->rand = 0.1f;  // the decision after getting up walks
    fight.firstMove = true;
    ASSERT_TRUE(StepUntilEnemyIn("Move", 3.0f));
    EXPECT_EQ(fight._eState, State::Move);
    EXPECT_TRUE(StepUntilEnemyIn("Punch1", 3.0f)) << "the enemy never punches again";
}
