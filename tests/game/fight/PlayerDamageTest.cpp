#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/FightFixture.hpp"
#include "game/fight/Enemy.hpp"
#include "game/fight/Player.hpp"
#include "game/match/GameManager.hpp"

using namespace ember;
using namespace ember::game;
using State = Character::State;

namespace {

// A running fight against a still enemy (component and controller off); hits are delivered
// by calling the hero's reactions the way the enemy's punch and the shots do.
class PlayerDamage : public FightFixture {
  protected:
    void SetUp() override {
        StartFight(2, 5, 12);
        SkipCountdown();
        FreezeEnemy();
        // A marker effect, so the test sees where the hit effect appears.
        auto spark = std::make_shared<Prefab>();
        spark->name = "TestSpark";
        spark->build = [](World& w) { return w.CreateObject("TestSpark").Ref(); };
        Hero()->punchEffect = spark;
        HeroT().SetPosition({0, HeroT().Position().y, 0});  // room to be thrown either way
        Step();
    }
    Transform& HeroT() { return Hero()->transform(); }
    float HeroVx() { return Hero()->rigidBody->velocity().x; }
    int Sparks() {
        int n = 0;
        for (GameObject* o : world.Objects()) n += o->name == "TestSpark" ? 1 : 0;
        return n;
    }
    bool StepUntilState(const std::string& state) {
        for (int i = 0; i < 240 && HeroAnimator()->CurrentStateName() != state; ++i) Step();
        return HeroAnimator()->CurrentStateName() == state;
    }
    // Puts the hero into the state a row starts from.
    void Enter(State s) {
        if (s == State::Block) {
            Director()->BlockPress();
            Step(2);
            ASSERT_EQ(fight._pState, State::Block);
        } else if (s == State::Hit) {
            Hero()->PlayerHit();
            Step();
            ASSERT_EQ(fight._pState, State::Hit);
        } else if (s == State::Flyback) {
            Hero()->PlayerProjectileHit();
            Step();
            ASSERT_EQ(fight._pState, State::Flyback);
        }
    }
};

}  // namespace

// PlayerHit (an enemy punch lands) and PlayerProjectileHit (an enemy shot hits), from the
// states that change the outcome.
TEST_F(PlayerDamage, PunchAndShotReactionsByState) {
    struct Row {
        const char* name;
        State from;
        bool shot;  // PlayerProjectileHit, else PlayerHit
        bool gameOver;
        float lifeLost;  // by the hit under test
        State after;
        bool spark;
    };
    const Row rows[] = {
        {"punch on an idle hero", State::Idle, false, false, 2, State::Hit, true},
        {"punch on a blocking hero is halved", State::Block, false, false, 1, State::Block, true},
        {"punch on a hurt hero: full damage again", State::Hit, false, false, 2, State::Hit, true},
        {"punch after the fight is over still hurts", State::Idle, false, true, 2, State::Hit,
         true},
        {"shot on an idle hero", State::Idle, true, false, 40, State::Flyback, false},
        {"shot on a blocking hero: 5 less, still thrown", State::Block, true, false, 35,
         State::Flyback, false},
        {"shot during a fly-back does nothing", State::Flyback, true, false, 0, State::Flyback,
         false},
        {"shot after the fight is over: thrown, no damage", State::Idle, true, true, 0,
         State::Flyback, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();  // a fresh fight for each row
        fight.ePunchStrength = 2;
        fight.eProjHitStrength = 40;
        Enter(r.from);
        const float life = fight.pLife;
        const int sparks = Sparks();
        fight.gameOver = r.gameOver;

        if (r.shot)
            Hero()->PlayerProjectileHit();
        else
            Hero()->PlayerHit();

        EXPECT_FLOAT_EQ(fight.pLife, life - r.lifeLost);
        EXPECT_EQ(fight._pState, r.after);
        EXPECT_EQ(Sparks() - sparks, r.spark ? 1 : 0);
        if (r.shot && r.from != State::Flyback) {
            EXPECT_TRUE(Hero()->doPlayerFlyback);
            EXPECT_FALSE(fight.playerFlybackOver);
            EXPECT_TRUE(HeroAnimator()->GetBool("prohit"));
            EXPECT_TRUE(HeroAnimator()->GetTrigger("projhit"));
            EXPECT_FALSE(HeroAnimator()->GetBool("block"));
        }
        if (!r.shot && r.from == State::Idle) {
            EXPECT_TRUE(HeroAnimator()->GetBool("hit"));
        }
        fight.gameOver = false;
    }
}

TEST_F(PlayerDamage, HitEffectAppearsAtTheEnemysFist) {
    Hero()->PlayerHit();
    GameObject* spark = world.Find("TestSpark");
    ASSERT_NE(spark, nullptr);
    const Vec3 fist = world.FindWithTag("Enemy")->transform().Child(1)->Position();
    EXPECT_FLOAT_EQ(spark->transform().Position().x, fist.x);
    EXPECT_FLOAT_EQ(spark->transform().Position().y, fist.y);
}

// A hit turns the hero only when both fighters face the same way, so they face each other.
TEST_F(PlayerDamage, HitsTurnTheHeroToFaceTheEnemy) {
    struct Row {
        bool shot, heroRight, enemyRight, heroRightAfter;
    };
    const Row rows[] = {
        {false, true, true, false}, {false, true, false, true}, {false, false, false, true},
        {true, true, true, false},  {true, true, false, true},  {true, false, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.shot ? "shot" : "punch") +
                     (r.heroRight ? " hero R" : " hero L") +
                     (r.enemyRight ? " enemy R" : " enemy L"));
        SetUp();  // a fresh fight for each row
        if (fight.pFacingRight != r.heroRight) Hero()->FlipPlayer(r.heroRight ? 1.0f : -1.0f);
        fight.eFacingRight = r.enemyRight;
        if (r.shot)
            Hero()->PlayerProjectileHit();
        else
            Hero()->PlayerHit();
        EXPECT_EQ(fight.pFacingRight, r.heroRightAfter);
        EXPECT_EQ(HeroT().LocalScale().x < 0, !r.heroRightAfter);
    }
}

// The throw: away from the way the hero faces at 10 units per second until the fly-back clip
// ends it, one second on the ground, then up and free again.
TEST_F(PlayerDamage, FlyBackThrowsLiesDownAndGetsUp) {
    struct Row {
        bool heroRight;
        float vx;
    };
    for (const Row r : {Row{true, -10}, Row{false, 10}}) {
        SCOPED_TRACE(r.heroRight ? "facing right" : "facing left");
        SetUp();  // a fresh fight for each row
        if (fight.pFacingRight != r.heroRight) Hero()->FlipPlayer(r.heroRight ? 1.0f : -1.0f);
        fight.eFacingRight = !r.heroRight;  // facing each other: no turn
        const float x0 = HeroT().Position().x;
        Hero()->PlayerProjectileHit();
        Step(3);
        EXPECT_FLOAT_EQ(HeroVx(), r.vx);
        EXPECT_EQ(HeroAnimator()->CurrentStateName(), "FlyBack");

        ASSERT_TRUE(StepUntilState("Down"));
        EXPECT_FALSE(Hero()->doPlayerFlyback) << "StopFlyBack ends the throw";
        EXPECT_FLOAT_EQ(HeroVx(), 0);
        EXPECT_TRUE(fight.playerDown);
        EXPECT_NEAR(HeroT().Position().x - x0, r.vx * 0.45f, 0.25f);
        EXPECT_EQ(fight._pState, State::Flyback) << "lying down is still the fly-back";

        StepSeconds(0.9f);
        EXPECT_EQ(HeroAnimator()->CurrentStateName(), "Down");
        EXPECT_TRUE(HeroAnimator()->GetBool("prohit"));
        ASSERT_TRUE(StepUntilState("GetUp"));
        EXPECT_FALSE(fight.playerDown);
        EXPECT_EQ(fight._pState, State::Flyback);
        ASSERT_TRUE(StepUntilState("Idle"));
        EXPECT_TRUE(fight.playerFlybackOver);
        EXPECT_EQ(fight._pState, State::Idle);
    }
}

// Defeat: the director sets gameOver; the hero then throws itself back once (no damage),
// shows its defeated pose and freezes the fight when the throw ends.
TEST_F(PlayerDamage, DefeatedHeroIsThrownOnceAndFreezesTheFight) {
    fight.ePunchStrength = 200;
    Hero()->PlayerHit();
    ASSERT_LE(fight.pLife, 0);
    const float life = fight.pLife;
    Step();
    EXPECT_TRUE(fight.gameOver);
    EXPECT_EQ(fight._pState, State::Flyback);
    EXPECT_FALSE(HeroAnimator()->GetBool("hit"));
    EXPECT_TRUE(HeroAnimator()->GetBool("gameover"));
    EXPECT_TRUE(Hero()->gameAlreadyOver);
    EXPECT_FLOAT_EQ(fight.pLife, life) << "the defeat throw costs nothing";

    ASSERT_TRUE(StepUntilState("Defeated"));
    EXPECT_EQ(world.time().timeScale, 0) << "the end of the throw freezes the fight";
    Step(30);
    EXPECT_EQ(HeroAnimator()->CurrentStateName(), "Defeated");
}

TEST_F(PlayerDamage, EndOfFightStopsTheHerosCharge) {
    fight.energy = 50;
    Director()->ChargePress();
    Step();
    ASSERT_TRUE(Hero()->IsRoutineRunning("ChargeEnergy"));
    ASSERT_TRUE(Director()->audioSourceC->isPlaying());
    fight.eLife = 0;  // the enemy lost
    Step();
    EXPECT_TRUE(fight.gameOver);
    EXPECT_FALSE(Hero()->IsRoutineRunning("ChargeEnergy"));
    EXPECT_FALSE(Director()->audioSourceC->isPlaying());
    EXPECT_FALSE(HeroAnimator()->GetBool("gameover"));
}

// A punch that lands while the hero is thrown or lying costs life but leaves no hurt pose
// behind, and a hurt pose from just before a shot ends with it: in both orders the hero gets up
// free, leaves a tapped block at once and can fire its specials.
TEST_F(PlayerDamage, HurtPoseNeverOutlivesAFlyBack) {
    enum class Order { PunchWhileThrown, PunchWhileLying, PunchThenShot };
    for (Order order : {Order::PunchWhileThrown, Order::PunchWhileLying, Order::PunchThenShot}) {
        SCOPED_TRACE(static_cast<int>(order));
        SetUp();  // a fresh fight for each order
        fight.ePunchStrength = 2;
        if (order == Order::PunchThenShot) {
            Hero()->PlayerHit();
            Step();
        }
        Hero()->PlayerProjectileHit();
        Step(5);
        ASSERT_EQ(HeroAnimator()->CurrentStateName(), "FlyBack");
        if (order == Order::PunchWhileLying) {
            ASSERT_TRUE(StepUntilState("Down"));
        }
        if (order != Order::PunchThenShot) {
            const float life = fight.pLife;
            Hero()->PlayerHit();
            EXPECT_FLOAT_EQ(fight.pLife, life - 2) << "the punch still hurts";
            EXPECT_EQ(fight._pState, State::Flyback);
        }
        EXPECT_FALSE(HeroAnimator()->GetBool("hit"));

        ASSERT_TRUE(StepUntilState("Down"));
        EXPECT_FALSE(Hero()->doPlayerFlyback) << "the throw still ends";
        ASSERT_TRUE(StepUntilState("Idle"));
        EXPECT_EQ(fight._pState, State::Idle);
        Step(30);
        EXPECT_EQ(HeroAnimator()->CurrentStateName(), "Idle") << "no hurt pose once up";

        Director()->BlockPress();
        Step(2);
        Director()->BlockUp();
        Step(20);
        EXPECT_EQ(HeroAnimator()->CurrentStateName(), "Idle") << "a tapped block ends";
        fight.energy = 100;
        Director()->SubAttack1Press();
        EXPECT_EQ(fight._pState, State::SubAttack1) << "specials are taken";
    }
}

// Whatever the display rate, the fight freezes on the defeated pose, not in mid-throw.
TEST_F(PlayerDamage, DefeatFreezesOnTheDefeatedPoseAtAnyFrameRate) {
    for (float dt : {1 / 30.0f, 1 / 60.0f, 1 / 120.0f, 1 / 144.0f, 0.016f, 0.017f}) {
        SCOPED_TRACE("frame " + std::to_string(dt));
        StartFight(2, 5, 12);
        SkipCountdown();
        FreezeEnemy();
        fight.ePunchStrength = 200;
        Hero()->PlayerHit();
        for (int i = 0; i < 400 && world.time().timeScale != 0; ++i) world.Step(dt);
        ASSERT_EQ(world.time().timeScale, 0) << "the throw ends and freezes the fight";
        for (int i = 0; i < 20; ++i) world.Step(dt);
        EXPECT_EQ(HeroAnimator()->CurrentStateName(), "Defeated");
        EXPECT_FALSE(Hero()->doPlayerFlyback) << "the throw is over";
    }
}
