#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/fight/EMoveBehavior.hpp"
#include "game/fight/Enemy.hpp"
#include "game/fight/EnemyFight.hpp"
#include "game/fight/Player.hpp"
#include "game/match/GameManager.hpp"

using namespace ember;
using namespace ember::game;

namespace {

class EnemyDamage : public EnemyFight {
  protected:
    int CountNamed(const std::string& name) const {
        int n = 0;
        for (auto* o : world.Objects())
            if (o->name == name && !o->IsBeingDestroyed()) ++n;
        return n;
    }
    GameObject* LastNamed(const std::string& name) const {
        GameObject* last = nullptr;
        for (auto* o : world.Objects())
            if (o->name == name && !o->IsBeingDestroyed()) last = o;
        return last;
    }
    Vec3 HeroFist() const { return HeroObject().transform().Child(1)->Position(); }
};

}  // namespace

// Punches and shots on a blocking and a non-blocking enemy, applied to the real enemy.
TEST_F(EnemyDamage, BlowsAndBlockReductions) {
    Begin();
    Enemy& enemy = *Opponent();
    Animator& animator = *EnemyAnimator();
    struct Row {
        const char* what;
        bool shot;
        State before;
        float lifeAfter;  // from 50, punch strength 2, shot strength 40
        State after;
        bool hitTrigger;
    };
    const Row rows[] = {
        {"punch", false, State::Move, 48, State::Hit, true},
        {"blocked punch", false, State::Block, 49, State::Block, false},
        {"punch while hurt", false, State::Hit, 48, State::Hit, false},
        {"shot", true, State::Move, 10, State::Hit, false},
        {"blocked shot", true, State::Block, 15, State::Hit, false},
        {"shot while hurt", true, State::Hit, 10, State::Hit, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        fight.eLife = 50;
        fight._eState = r.before;
        fight.pPunchStrength = 2;
        fight.pProjHitStrength = 40;
        enemy.doEnemyFlyback = false;
        animator.ResetTrigger("hit");
        animator.ResetTrigger("projhit");
        animator.SetBool("prohit", false);
        animator.SetBool("block", r.before == State::Block);
        const int sparks = CountNamed("PunchSpark");

        if (r.shot)
            enemy.EnemyProjectileHit();
        else
            enemy.EnemyHit();

        EXPECT_FLOAT_EQ(fight.eLife, r.lifeAfter);
        EXPECT_EQ(fight._eState, r.after);
        EXPECT_EQ(animator.GetTrigger("hit"), r.hitTrigger);
        if (r.shot) {
            EXPECT_FLOAT_EQ(enemy.eMinusProjBlock, r.before == State::Block ? 5 : 0);
            EXPECT_TRUE(animator.GetTrigger("projhit"));
            EXPECT_TRUE(animator.GetBool("prohit"));
            EXPECT_FALSE(animator.GetBool("block")) << "a shot breaks the block";
            EXPECT_TRUE(enemy.doEnemyFlyback);
            EXPECT_EQ(CountNamed("PunchSpark"), sparks);
        } else {
            EXPECT_EQ(animator.GetBool("block"), r.before == State::Block);
            ASSERT_EQ(CountNamed("PunchSpark"), sparks + 1) << "the spark shows even on a block";
            const Vec3 at = LastNamed("PunchSpark")->transform().Position();
            EXPECT_FLOAT_EQ(at.x, HeroFist().x) << "at the hero's fist";
            EXPECT_FLOAT_EQ(at.y, HeroFist().y);
        }
    }
}

// After the fight is over punches still count, shots do not; once the beaten enemy has handled
// the end, a shot on it in its hit state does nothing at all.
TEST_F(EnemyDamage, BlowsAfterTheFightIsOver) {
    Begin();
    Enemy& enemy = *Opponent();
    fight.gameOver = true;
    fight.eLife = 30;
    fight._eState = State::Move;
    fight.pPunchStrength = 2;
    fight.pProjHitStrength = 40;
    enemy.EnemyHit();
    EXPECT_FLOAT_EQ(fight.eLife, 28);
    fight._eState = State::Move;
    enemy.EnemyProjectileHit();
    EXPECT_FLOAT_EQ(fight.eLife, 28);
    EXPECT_TRUE(enemy.doEnemyFlyback) << "thrown all the same";

    fight.firstGameOver = false;
    enemy.doEnemyFlyback = false;
    EnemyAnimator()->ResetTrigger("projhit");
    ASSERT_EQ(fight._eState, State::Hit);
    const bool facing = fight.eFacingRight;
    fight.pFacingRight = fight.eFacingRight;  // would turn the enemy if it went on
    enemy.EnemyProjectileHit();
    EXPECT_FALSE(enemy.doEnemyFlyback);
    EXPECT_FALSE(EnemyAnimator()->GetTrigger("projhit"));
    EXPECT_EQ(fight.eFacingRight, facing);
}

// A hero shot through the loop on an enemy that faces it: the enemy raises its block against
// the shot in flight, takes 5 less, is thrown away from the hero at 10 units per second, lies
// for 1 s after the throw and walks again.
TEST_F(EnemyDamage, BlockedShotThrowsTheEnemyBackAndItGetsUp) {
    Begin();
    Place(-4, 2);
    StepSeconds(0.05f);
    ASSERT_EQ(EnemyStateName(), "Move");
    Director()->SubAttack1Press();
    ASSERT_TRUE(StepUntilEnemyIn("Block", 0.5f)) << "the enemy blocks the shot in flight";
    EXPECT_EQ(fight._eState, State::Block);
    ASSERT_TRUE(StepUntilEnemyIn("FlyBack", 1.5f));
    EXPECT_FLOAT_EQ(fight.eLife, 100 - (fight.pSub1HitStrength - 5));
    EXPECT_FALSE(EnemyAnimator()->GetBool("block"));
    EXPECT_TRUE(EnemyAnimator()->GetBool("prohit"));
    EXPECT_FALSE(fight.pShooting) << "the shot exploded";

    Step();
    EXPECT_FLOAT_EQ(Opponent()->rigidBody->velocity().x, 10) << "away from the hero on its left";
    const float x = EnemyX();
    ASSERT_TRUE(StepUntil([&] { return !Opponent()->doEnemyFlyback; }, 0.6f));
    EXPECT_GT(EnemyX(), x + 3);
    EXPECT_FLOAT_EQ(Opponent()->rigidBody->velocity().x, 0);
    EXPECT_TRUE(Opponent()->doFlyBCoolD);

    StepSeconds(0.9f);
    EXPECT_TRUE(EnemyAnimator()->GetBool("prohit")) << "still lying";
    EXPECT_EQ(EnemyStateName(), "Down");
    ASSERT_TRUE(StepUntil([&] { return !EnemyAnimator()->GetBool("prohit"); }, 0.3f));
    EXPECT_EQ(fight._eState, State::Move);
    EXPECT_FALSE(Opponent()->doFlyBCoolD);
    ASSERT_TRUE(StepUntilEnemyIn("GetUp", 0.1f));
    ASSERT_TRUE(StepUntilEnemyIn("Move", 1.0f));
}

// A punch or a shot that breaks the enemy's charge clears "charge", so its next decision is
// its own and not another charge.
TEST_F(EnemyDamage, HitThatBreaksTheChargeClearsIt) {
    for (bool shot : {false, true}) {
        SCOPED_TRACE(shot ? "shot" : "punch");
        Begin();
        Place(-6, 4);
        fight.eEnergy = 10;
        Redecide(0.5f);
        ASSERT_TRUE(StepUntilEnemyIn("Charge", 0.1f));
        ASSERT_TRUE(EnemyAnimator()->GetBool("charge"));
        if (shot)
            Opponent()->EnemyProjectileHit();
        else
            Opponent()->EnemyHit();
        EXPECT_FALSE(EnemyAnimator()->GetBool("charge"));
        ASSERT_TRUE(StepUntil([&] { return EnemyStateName() != "Charge"; }, 0.5f));
        EXPECT_FALSE(EnemyAnimator()->GetBool("charge"));
    }
}

// No run dust while the enemy is thrown back or lies on the ground, also when a second shot
// lands while the first one's down timer still runs; it walks with dust again once it is up.
TEST_F(EnemyDamage, NoRunDustUnderAThrownOrLyingEnemy) {
    for (float lying : {0.2f, 0.9f}) {  // seconds on the ground before the second shot
        SCOPED_TRACE("second shot after lying " + std::to_string(lying) + " s");
        Begin();
        Place(-6, 0);
        ASSERT_TRUE(StepUntil([&] { return Opponent()->eRunDust->IsPlaying(); }, 1.0f))
            << "a walking enemy raises dust";
        bool dustWhileDown = false;
        auto down = [&] {
            const bool isDown = Opponent()->doEnemyFlyback || Opponent()->doFlyBCoolD;
            if (isDown) dustWhileDown |= Opponent()->eRunDust->IsPlaying();
            return isDown;
        };
        Opponent()->EnemyProjectileHit();
        Step();  // the enemy sees the hit in its next frame
        ASSERT_TRUE(StepUntil([&] { return down() && Opponent()->doFlyBCoolD; }, 1.0f));
        for (int i = 0; i < static_cast<int>(lying / kFrame); ++i, Step()) down();
        Opponent()->EnemyProjectileHit();
        Step();
        ASSERT_TRUE(StepUntil([&] { return !down(); }, 3.0f));
        EXPECT_FALSE(dustWhileDown);
        EXPECT_TRUE(StepUntil([&] { return Opponent()->eRunDust->IsPlaying(); }, 2.0f));
    }
}

// Both fighters facing right (the hero has just got behind the enemy's back and the enemy has
// not turned yet): a shot turns the enemy to face left first, so it is thrown towards +x.
TEST_F(EnemyDamage, ShotFromBehindTurnsTheEnemyBeforeItIsThrown) {
    Begin();
    Place(-3, 0);
    fight.pFacingRight = true;
    fight.eFacingRight = true;
    Vec3 s = EnemyObject().transform().LocalScale();
    EnemyObject().transform().SetLocalScale({std::fabs(s.x), s.y, s.z});
    fight.pProjHitStrength = 25;

    Opponent()->EnemyProjectileHit();
    EXPECT_FALSE(fight.eFacingRight);
    EXPECT_LT(EnemyObject().transform().LocalScale().x, 0) << "mirrored to face left";
    Step();
    EXPECT_FLOAT_EQ(Opponent()->rigidBody->velocity().x, 10);
    EXPECT_FALSE(fight.eFacingRight) << "still faces the hero on its left";
}

// The enemy's punch test: the hero just outside the reach takes nothing; inside it is hit once
// per punch with the enemy's strength.
TEST_F(EnemyDamage, EnemyPunchTestReachesOnlyTheHeroInRange) {
    Begin();
    Enemy& enemy = *Opponent();
    fight.ePunchStrength = 2;
    struct Row {
        float heroOffset;  // from the enemy's fist, towards the hero
        bool lands;
    };
    for (const Row r : {Row{0.35f + enemy.ePunchRange + 0.05f, false}, Row{0.2f, true}}) {
        SCOPED_TRACE(r.heroOffset);
        fight.pLife = 100;
        fight._pState = State::Idle;
        const float fistX = EnemyObject().transform().Child(1)->Position().x;
        // The enemy faces left: the hero's box centre sits heroOffset to the left of the fist.
        HeroObject().transform().SetPosition({fistX - r.heroOffset, -3, 0});
        EnemyAnimator()->enabled = false;  // only the test punches
        Step();                            // physics picks the hero up at its new place
        enemy.PunchHit();
        if (r.lands) {
            EXPECT_FLOAT_EQ(fight.pLife, 98);
            ASSERT_TRUE(enemy.playerToPunch);
            EXPECT_EQ(enemy.playerToPunch->gameObject().tag, "Player");
        } else {
            EXPECT_FLOAT_EQ(fight.pLife, 100);
            EXPECT_FALSE(enemy.playerToPunch);
        }
    }
}

// A punch lands on the fighter whose collider its query found, whatever the puncher's own
// reference to the other fighter says (here both have lost it, as after a restart).
TEST_F(EnemyDamage, PunchesReachTheFighterTheirQueryFound) {
    Begin();
    EnemyAnimator()->enabled = false;  // only the test punches
    fight.ePunchStrength = 2;
    fight.pPunchStrength = 1;
    Place(-0.5f, 0.5f);
    Step();
    Hero()->enemy = ObjectRef();
    Opponent()->player = ObjectRef();
    const float heroLife = fight.pLife, enemyLife = fight.eLife;
    Hero()->PunchHit();
    Opponent()->PunchHit();
    EXPECT_FLOAT_EQ(fight.eLife, enemyLife - 1);
    EXPECT_FLOAT_EQ(fight.pLife, heroLife - 2);
}

// The enemy beaten by a punch: exactly one end-of-fight handling (one throw, "gameover" set,
// firstGameOver cleared, no damage from it) and, once the throw and the down time are over, one
// freeze of the game time.
TEST_F(EnemyDamage, EnemyDefeatIsHandledOnceAndFreezesTimeOnce) {
    Begin();
    Place(-1, 0.2f);
    StepSeconds(0.05f);
    EnemyAnimator()->enabled = false;  // stands still for the finishing punch
    fight.eLife = 0.3f;
    fight.pPunchStrength = 0.5f;
    Opponent()->EnemyHit();
    EnemyAnimator()->enabled = true;
    ASSERT_FLOAT_EQ(fight.eLife, -0.2f);

    int flyBackEntries = 0, freezes = 0;
    std::string last = EnemyStateName();
    float lastTime = EnemyAnimator()->StateTime();
    float lastScale = world.time().timeScale;
    auto watch = [&] {
        const std::string now = EnemyStateName();
        const float t = EnemyAnimator()->StateTime();
        if (now == "FlyBack" && (last != "FlyBack" || t < lastTime)) ++flyBackEntries;
        if (lastScale != 0 && world.time().timeScale == 0) ++freezes;
        last = now;
        lastTime = t;
        lastScale = world.time().timeScale;
    };
    for (int i = 0; i < 150; ++i) {
        Step();
        watch();
        if (world.time().timeScale == 0) break;
    }
    EXPECT_TRUE(fight.gameOver);
    EXPECT_FALSE(fight.firstGameOver);
    EXPECT_TRUE(EnemyAnimator()->GetBool("gameover"));
    EXPECT_EQ(flyBackEntries, 1);
    EXPECT_EQ(EnemyStateName(), "Defeated");
    EXPECT_FLOAT_EQ(fight.eLife, -0.2f) << "the end-of-fight throw does no damage";
    EXPECT_EQ(freezes, 1);
    EXPECT_TRUE(Opponent()->timeScaleSet);

    // Time given back (as the next fight's set-up does, without making a new enemy): the enemy
    // does not freeze it again.
    world.time().timeScale = 1;
    lastScale = 1;
    for (int i = 0; i < 30; ++i) {
        Step();
        watch();
    }
    EXPECT_EQ(freezes, 1);
    EXPECT_EQ(flyBackEntries, 1);
}

// The hero beaten while the enemy charges: the enemy's charge ends (cue, routine, flag),
// "gameover" is set and the energy stops rising. Beaten while not charging: nothing changes.
TEST_F(EnemyDamage, HeroDefeatEndsTheEnemysCharge) {
    Begin();
    Place(-6, 4);
    fight.eEnergy = 20;
    Redecide(0.5f);
    ASSERT_TRUE(StepUntilEnemyIn("Charge", 0.1f));
    StepSeconds(0.1f);
    ASSERT_TRUE(Director()->audioSourceEC->isPlaying());

    fight.pLife = 0;
    ASSERT_TRUE(StepUntil([&] { return fight.gameOver; }, 0.2f));
    Step();
    EXPECT_FALSE(fight.firstGameOver);
    EXPECT_TRUE(EnemyAnimator()->GetBool("gameover"));
    EXPECT_FALSE(Opponent()->nowCharging);
    EXPECT_FALSE(Opponent()->IsRoutineRunning("ChargeEnergy"));
    EXPECT_FALSE(Director()->audioSourceEC->isPlaying());
    const int energy = fight.eEnergy;
    StepSeconds(0.2f);
    EXPECT_EQ(fight.eEnergy, energy);
}

TEST_F(EnemyDamage, HeroDefeatWhileTheEnemyWalksLeavesItsEndUntouched) {
    Begin();
    Place(-6, 4);
    fight.pLife = 0;
    ASSERT_TRUE(StepUntil([&] { return fight.gameOver; }, 0.2f));
    StepSeconds(0.2f);
    EXPECT_TRUE(fight.firstGameOver);
    EXPECT_FALSE(EnemyAnimator()->GetBool("gameover"));
    EXPECT_FLOAT_EQ(fight.eLife, 100);
}

// Same fighter on both sides: the enemy is tinted by the fighter's colour; different fighters
// keep the sprite's own colour.
TEST_F(EnemyDamage, MirrorMatchTintsTheEnemy) {
    struct Row {
        int hero, enemy;
        Color expect;
    };
    const Color untinted = Color{255, 255, 255, 255};
    for (const Row r : {Row{12, 12, {157, 255, 249, 255}}, Row{1, 1, {255, 189, 40, 255}},
                        Row{45, 45, {229, 42, 177, 255}}, Row{2, 5, untinted}}) {
        SCOPED_TRACE(testing::Message() << r.hero << " vs " << r.enemy);
        StartFight(2, r.hero, r.enemy);
        Step();
        EXPECT_EQ(Opponent()->spriteRenderer->color, r.expect);
    }
}

// The enemy's set-up takes its three strengths from the gap between the two power ranks.
TEST_F(EnemyDamage, SetUpStrengthsFollowTheRankGap) {
    struct Row {
        int hero, enemy;  // fighter indices; ranks are the index from 11 on
        float punch, sub1, sub2;
    };
    const Row rows[] = {
        {12, 12, 1, 25, 45}, {12, 13, 1, 25, 45},    {12, 14, 1.5f, 35, 55},
        {12, 17, 2, 40, 65}, {13, 12, 0.5f, 15, 25}, {20, 12, 0.5f, 15, 25},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.hero << " vs " << r.enemy);
        StartFight(2, r.hero, r.enemy);
        Step();
        EXPECT_FLOAT_EQ(fight.ePunchStrength, r.punch);
        EXPECT_FLOAT_EQ(fight.eSub1HitStrength, r.sub1);
        EXPECT_FLOAT_EQ(fight.eSub2HitStrength, r.sub2);
        EXPECT_EQ(fight.eEnergy, 100);
        EXPECT_FLOAT_EQ(fight.eLife, 100);
        EXPECT_FALSE(fight.eFacingRight);
        EXPECT_EQ(fight._eState, State::Idle);
    }
}
