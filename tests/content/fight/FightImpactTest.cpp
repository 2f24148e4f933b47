/*
 * Checks how a blow is felt, first on the shake alone and then in a running fight. The shake tests
 * advance a ScreenShake by hand and compare it with the strength and length that FeelOf gives for
 * the blow. The scene tests put the fighters within reach, punch until the tally counts a hit, and
 * read shake, glow and rumble in that same frame, before they can fade. Settings and store values
 * are written before the scene is opened.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FightSceneFixture.hpp"
#include "content/fight/FightImpact.hpp"
#include "content/fight/FirstFightHint.hpp"
#include "content/fight/ScreenShake.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/store/StoreService.hpp"

using namespace ember;
using content::Blow;
using content::FeelOf;
using content::ScreenShake;

namespace {

// Each blow shakes by its own size, the bigger blows harder and longer, and every shake ends.
TEST(ScreenShake, FollowsTheBlowAndEnds) {
    const std::vector<Blow> rising = {Blow::Punch, Blow::Shot, Blow::BigShot, Blow::Clash,
                                      Blow::Knockout};
    // Starting from zero means that even the weakest blow must shake. Strength has to rise with
    // each blow, while two blows in a row may last equally long.
    float lastPeak = 0, lastLength = 0;
    for (Blow blow : rising) {
        SCOPED_TRACE(static_cast<int>(blow));
        const auto feel = FeelOf(blow);
        EXPECT_GT(feel.shake, lastPeak);
        EXPECT_GE(feel.seconds, lastLength);
        lastPeak = feel.shake;
        lastLength = feel.seconds;

        ScreenShake shake;
        EXPECT_EQ(shake.Amplitude(), 0);
        shake.Start(blow);
        EXPECT_FLOAT_EQ(shake.Amplitude(), feel.shake);
        float before = shake.Amplitude();
        bool moved = false;
        // Stops just short of the end. For a shake of 0.3 seconds the loop makes 17 advances,
        // about 0.283 seconds, and the 0.05 added after it passes the end at 0.333.
        for (float t = 0; t < feel.seconds - 0.02f; t += 1.0f / 60) {
            shake.Advance(1.0f / 60);
            EXPECT_LE(shake.Amplitude(), before) << "dies away";
            before = shake.Amplitude();
            const Vec2 o = shake.Offset();
            // A full swing on both axes at once would be about 1.41 times the peak, so 1.5 leaves
            // room for diagonals but still catches an offset that runs away.
            EXPECT_LE(std::hypot(o.x, o.y), feel.shake * 1.5f);
            moved = moved || std::abs(o.x) > 1e-4f;
        }
        EXPECT_TRUE(moved);
        shake.Advance(0.05f);
        EXPECT_EQ(shake.Amplitude(), 0) << "has ended";
        EXPECT_EQ(shake.Offset().x, 0);
        EXPECT_EQ(shake.Offset().y, 0);
    }
}

TEST(ScreenShake, AWeakerBlowDoesNotCutAStrongerShakeShort) {
    ScreenShake shake;
    shake.Start(Blow::BigShot);
    shake.Start(Blow::Punch);
    EXPECT_FLOAT_EQ(shake.Amplitude(), FeelOf(Blow::BigShot).shake);
    // Once the big one has faded below a punch, a punch starts a fresh shake.
    shake.Advance(FeelOf(Blow::BigShot).seconds * 0.9f);
    // What is left of the big shake at nine tenths of its length must be below a punch's peak;
    // otherwise this start would leave it running and the next check would read the wrong size.
    shake.Start(Blow::Punch);
    EXPECT_FLOAT_EQ(shake.Amplitude(), FeelOf(Blow::Punch).shake);
}

class FightImpactScene : public FightSceneFixture {
  protected:
    FightImpactScene() {
        world.AddSystem<StoreService>(Store::Open({}));
        progress.SetInt(content::FirstFightHint::kSeenKey, 1);  // a store past its first fight
    }

    content::FightImpact& Impact() {
        auto* impact = world.FindComponent<content::FightImpact>();
        if (!impact) throw std::runtime_error("no impact effects in the scene");
        return *impact;
    }
    // Puts the pair toe to toe and punches until a punch lands; the frame of the landing.
    bool LandAPunch() {
        // The first step creates the fighters and the countdown has to be over before they are
        // moved or told to punch.
        Step();
        SkipCountdown();
        GameObject* enemy = world.FindWithTag("Enemy");
        // The two stand 0.8 units apart on the floor at y -3.
        Hero()->gameObject().GetComponent<Rigidbody2D>()->SetPosition({-0.5f, -3});
        enemy->GetComponent<Rigidbody2D>()->SetPosition({0.3f, -3});
        // A punch can miss, so it is repeated. Each try holds the button for 12 frames and lets go
        // for 6, and 40 tries make at most 720 frames, or 12 seconds of play.
        for (int tries = 0; tries < 40; ++tries) {
            const int landed = fight.tally.heroPunchesLanded;
            Tap(0, Button("PunchButton"), true);
            for (int i = 0; i < 12; ++i) {
                Step();
                // Returns at once, with the button still held, so that the caller sees the effects
                // in the frame in which they start.
                if (fight.tally.heroPunchesLanded > landed) return true;
            }
            Tap(0, Button("PunchButton"), false);
            Step(6);
        }
        return false;
    }
    std::uint8_t EnemyGlow() {
        return world.FindWithTag("Enemy")->GetComponent<SpriteRenderer>()->glow;
    }
};

TEST_F(FightImpactScene, ALandedPunchShakesFlashesAndRumblesThenSettles) {
    Open(2, 2, 5);
    ASSERT_TRUE(LandAPunch());
    EXPECT_GT(Impact().Shake().Amplitude(), 0);
    EXPECT_GT(EnemyGlow(), 0) << "the struck fighter flashes";
    EXPECT_GT(world.input().TakeRumble().strength, 0);
    Step(40);
    EXPECT_EQ(Impact().Shake().Amplitude(), 0);
    EXPECT_EQ(EnemyGlow(), 0);
}

TEST_F(FightImpactScene, EachEffectSwitchedOffInTheStoreStaysOff) {
    content::ImpactSettings off{false, false, false, false};
    off.Store(progress);
    Open(2, 2, 5);
    // The punch must really land, since effects that had nothing to react to would look switched
    // off too.
    ASSERT_TRUE(LandAPunch());
    const auto& s = Impact().Settings();
    EXPECT_FALSE(s.shake || s.flash || s.sparks || s.rumble);
    EXPECT_EQ(Impact().Shake().Amplitude(), 0);
    EXPECT_EQ(EnemyGlow(), 0);
    EXPECT_EQ(world.input().TakeRumble().strength, 0);
}

TEST_F(FightImpactScene, AKnockoutShowsTheBannerAndPlaysItsSound) {
    Open(2, 2, 5);
    Step();
    SkipCountdown();
    GameObject& banner = Object("KoBanner");
    EXPECT_FALSE(banner.ActiveSelf());
    // Emptying the enemy's life directly needs no blow, so the banner, sound and shake checked
    // below must all follow from the life value.
    fight.eLife = 0;
    Step(3);
    EXPECT_TRUE(banner.ActiveSelf());
    EXPECT_TRUE(Object("AudioSourceKO").GetComponent<AudioSource>()->isPlaying());
    EXPECT_GT(Impact().Shake().Amplitude(), 0);
}

}  // namespace
