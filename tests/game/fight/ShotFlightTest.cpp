#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/fight/EKiShot.hpp"
#include "game/fight/Enemy.hpp"
#include "game/fight/EnemyFight.hpp"
#include "game/fight/PKiShot.hpp"
#include "game/fight/Player.hpp"
#include "game/match/GameManager.hpp"

using namespace ember;
using namespace ember::game;

namespace {

// Shots of a running fight; the enemy's controller is stopped so that it never answers.
class ShotFlight : public EnemyFight {
  protected:
    void SetUp() override {
        Begin();
        EnemyAnimator()->enabled = false;
    }
    template <class T>
    T* Shot() const {
        return world.FindComponent<T>();
    }
    GameObject* Named(const std::string& name) const {
        for (auto* o : world.Objects())
            if (o->name == name && !o->IsBeingDestroyed()) return o;
        return nullptr;
    }
    // Turns the hero to face left by a short walk.
    void HeroFacesLeft() {
        Director()->LeftMoveButton();
        StepSeconds(0.1f);
        Director()->LeftMoveButtonCancel();
        StepSeconds(0.1f);
        ASSERT_FALSE(fight.pFacingRight);
    }
    template <class T>
    T* FireAndWait(void (GameManager::*press)()) {
        (Director()->*press)();
        EXPECT_TRUE(StepUntil([&] { return Shot<T>() && Shot<T>()->speed != 0; }, 1.0f));
        return Shot<T>();
    }
};

}  // namespace

// A hero shot takes its owner's facing when it is created: right at +6, left at -6 mirrored;
// the launch sound follows its size.
TEST_F(ShotFlight, HeroShotFliesTheWayTheHeroFacesWithItsLaunchSound) {
    Place(-1, -6);  // the enemy behind the hero: the shots fly off the stage
    PKiShot* right = FireAndWait<PKiShot>(&GameManager::SubAttack1Press);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->speed, 6);
    EXPECT_GT(right->transform().LocalScale().x, 0);
    EXPECT_EQ(right->subANum, 1);
    EXPECT_TRUE(fight.pShooting);
    EXPECT_EQ(Director()->audioSourceFPP->clip, Director()->smallBallClipF);
    Step();
    EXPECT_FLOAT_EQ(right->rigidBody->velocity().x, 6);
    ASSERT_TRUE(StepUntil([&] { return !Shot<PKiShot>(); }, 2.0f));
    StepSeconds(0.5f);

    Place(1, 6);
    StepSeconds(0.05f);
    HeroFacesLeft();
    fight.energy = 100;
    PKiShot* left = FireAndWait<PKiShot>(&GameManager::SubAttack2Press);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->speed, -6);
    EXPECT_LT(left->transform().LocalScale().x, 0) << "mirrored";
    EXPECT_EQ(left->subANum, 2);
    EXPECT_EQ(Director()->audioSourceFPP->clip, Director()->bigBallClipF);
    Step();
    EXPECT_FLOAT_EQ(left->rigidBody->velocity().x, -6);
}

// The enemy's shot takes the enemy's facing (left at the start) and its own sounds.
TEST_F(ShotFlight, EnemyShotFliesTheWayTheEnemyFaces) {
    Place(-6, 3);
    fight.eProjHitStrength = 10;
    Opponent()->DoSubAttack2();
    Step();
    EKiShot* shot = Shot<EKiShot>();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->speed, -6);
    EXPECT_LT(shot->transform().LocalScale().x, 0);
    EXPECT_EQ(shot->subANum, 2);
    EXPECT_EQ(Director()->audioSourceFEP->clip, Director()->bigBallClipF);
    EXPECT_FALSE(fight.pShooting) << "only hero shots set the flag";
    ASSERT_TRUE(StepUntil([&] { return !Shot<EKiShot>(); }, 2.0f));
    EXPECT_FLOAT_EQ(fight.pLife, 90);
    EXPECT_EQ(Director()->audioSourceFEP->clip, Director()->expBigClipF);
    ASSERT_NE(Named("BigExplosion"), nullptr) << "the enemy's explodeEffect2";
}

// A shot at exactly 8.5 stays; beyond it, it is removed silently at the next frame, and a hero
// shot leaving the stage leaves the shooting flag set.
TEST_F(ShotFlight, StageEdgeRemovesShotsSilently) {
    Place(0, -6);
    PKiShot* shot = FireAndWait<PKiShot>(&GameManager::SubAttack1Press);
    ASSERT_NE(shot, nullptr);
    shot->speed = 0;
    Step();
    shot->transform().SetPosition({8.5f, -1.8f, 0});
    StepSeconds(0.1f);
    ASSERT_NE(Shot<PKiShot>(), nullptr) << "8.5 is still on the stage";
    shot->transform().SetPosition({8.51f, -1.8f, 0});
    Step();
    EXPECT_EQ(Shot<PKiShot>(), nullptr);
    EXPECT_TRUE(fight.pShooting);
    EXPECT_EQ(Named("SmallExplosion"), nullptr) << "no explosion";
    EXPECT_FLOAT_EQ(fight.eLife, 100);

    Opponent()->DoSubAttack1();
    Step();
    ASSERT_NE(Shot<EKiShot>(), nullptr);
    Shot<EKiShot>()->speed = 0;
    Shot<EKiShot>()->transform().SetPosition({-8.51f, -1.8f, 0});
    Step();
    EXPECT_EQ(Shot<EKiShot>(), nullptr);
}

// A hero shot flying left explodes 1 unit to its right (+x) with the hero's explodeEffect1, the
// enemy taking the shot's damage.
TEST_F(ShotFlight, ExplosionOfALeftFlyingShotIsOneUnitToItsRight) {
    Place(2, -2);
    StepSeconds(0.05f);
    HeroFacesLeft();
    PKiShot* shot = FireAndWait<PKiShot>(&GameManager::SubAttack1Press);
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->speed, -6);
    Vec3 last = shot->transform().Position();
    while (Shot<PKiShot>()) {
        last = Shot<PKiShot>()->transform().Position();
        Step();
        ASSERT_LT(world.time().time, 30);
    }
    GameObject* boom = Named("SmallExplosion");
    ASSERT_NE(boom, nullptr);
    const Vec3 at = boom->transform().Position();
    EXPECT_NEAR(at.x, last.x + 1, 0.13f) << "the shot moved at most one physics step more";
    EXPECT_GT(at.x, last.x + 0.8f);
    EXPECT_FLOAT_EQ(at.y, last.y);
    EXPECT_EQ(at.z, 0);
    EXPECT_FLOAT_EQ(fight.eLife, 100 - fight.pSub1HitStrength);
    EXPECT_FALSE(fight.pShooting);
    EXPECT_EQ(Director()->audioSourceFPP->clip, Director()->expSmallClipF);
    EXPECT_EQ(Named("BigExplosion"), nullptr);
}

// Contacts with its own side do nothing: the hero, another hero shot.
TEST_F(ShotFlight, HeroShotIgnoresItsOwnSide) {
    Place(-1, 6);
    PKiShot* shot = FireAndWait<PKiShot>(&GameManager::SubAttack1Press);
    ASSERT_NE(shot, nullptr);
    auto* heroBox = HeroObject().GetComponent<Collider2D>();
    ASSERT_NE(heroBox, nullptr);
    shot->OnTriggerEnter2D(*heroBox);
    shot->OnTriggerEnter2D(*shot->gameObject().GetComponent<Collider2D>());  // as another PSub1
    Step();
    EXPECT_NE(Shot<PKiShot>(), nullptr);
    EXPECT_TRUE(fight.pShooting);
    EXPECT_EQ(Named("SmallExplosion"), nullptr);
}
