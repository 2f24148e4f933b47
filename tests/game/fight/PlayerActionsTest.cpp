/*
 * Drives the hero's teleport, sub-attacks, punches, block and charge through keys and the
 * director's on-screen controls, then checks the shared fight state, the hero's own counters, its
 * animator and the enemy's life. The fixture freezes the enemy, so its AI cannot disturb positions
 * or timing. Keys are tapped or held and then need a step before their effect is read, while
 * several tests read the effect of a director call at once. Timing is counted in frames, 60 to the
 * second, so the number of steps between an input and a check is part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiText.hpp"
#include "game/FightFixture.hpp"
#include "game/fight/Enemy.hpp"
#include "game/fight/Player.hpp"
#include "game/match/GameManager.hpp"

using namespace ember;
using namespace ember::game;
using State = Character::State;

namespace {

// A running fight against an enemy that stands still (its component and its controller, where
// the AI lives, are switched off), far from the hero unless a test moves it.
class PlayerActions : public FightFixture {
  protected:
    void SetUp() override {
        StartFight(2, 5, 12);
        SkipCountdown();
        FreezeEnemy();
    }
    Transform& HeroT() { return Hero()->transform(); }
    Transform& EnemyT() { return world.FindWithTag("Enemy")->transform(); }
    // Keeps the current height and sets z to 0. Only the transform is written here, so tests step
    // once after placing the fighters and before they rely on the new distance.
    void PlaceAt(Transform& t, float x) { t.SetPosition({x, t.Position().y, 0}); }

    // Steps until the hero's animation is in `state` (at most two seconds).
    bool StepUntilState(const std::string& state) {
        // 120 frames of 1/60 s make the two seconds. The state is tested before each step, so a
        // hero already in it costs no frame, and the check after the loop covers the state reached
        // by the last step.
        for (int i = 0; i < 120; ++i) {
            if (HeroAnimator()->CurrentStateName() == state) return true;
            Step();
        }
        return HeroAnimator()->CurrentStateName() == state;
    }
    // Frame by frame for `seconds`, collecting each animation state the hero passes through.
    std::vector<std::string> StatesDuring(float seconds) {
        // Only changes are recorded: a state held for many frames gives one entry, and a state
        // entered again after another one gives a second. The state before the first step is not
        // included, so a caller that needs it must note it first.
        std::vector<std::string> seen;
        // Adding 0.5 rounds to the nearest frame count. Without it, a quotient such as 47.99 for
        // 0.8 s would be cut to 47 frames instead of 48.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            Step();
            const std::string& s = HeroAnimator()->CurrentStateName();
            if (seen.empty() || seen.back() != s) seen.push_back(s);
        }
        return seen;
    }
};

}  // namespace

// --- Teleport ------------------------------------------------------------------------------

TEST_F(PlayerActions, TeleportLandsTwoUnitsBeyondTheEnemyOnlyInsideTheBounds) {
    struct Row {
        float heroX, enemyX;
        bool moves;
        float landsAt;
    };
    // The landing point is the enemy's x plus 2 when the hero stands on its left, and minus 2
    // otherwise: an enemy at 1.0 gives 3.0 from the left. When moves is false the hero must stay
    // at heroX and landsAt is not read.
    const Row rows[] = {
        {-3.5f, 4.0f, false, 0},      // 6.0 is beyond 5.65
        {-3.5f, 3.65f, true, 5.65f},  // exactly on the bound
        {-3.5f, 1.0f, true, 3.0f},
        {3.0f, -4.0f, false, 0},  // -6.0 is beyond -5.65
        {3.0f, -3.65f, true, -5.65f},
        {1.0f, 1.0f, true, -1.0f},  // level with the enemy: the left side
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("hero " + std::to_string(r.heroX) + ", enemy " + std::to_string(r.enemyX));
        // The rows share one fight and follow each other within a few frames, so the 15 s cooldown
        // and the latch left by the previous row must be cleared by hand, or the next teleport
        // would be refused.
        fight.doTeleportCDown = false;
        Hero()->hasTeleported = false;
        // Serves as a marker: a teleport that moves the hero clears this bool, and a refused one
        // must leave it set.
        HeroAnimator()->SetBool("hit", true);
        PlaceAt(HeroT(), r.heroX);
        PlaceAt(EnemyT(), r.enemyX);
        // The facing carries over from row to row, so the test compares it with its value before
        // the jump instead of expecting a fixed side.
        const bool facedRight = fight.pFacingRight;
        Step();

        Director()->TeleportPress();
        Director()->TeleportUp();
        EXPECT_TRUE(fight.lockMove);
        EXPECT_TRUE(fight.doTeleportCDown) << "the cooldown starts in every case";
        // No frame has run since the press, so the cooldown still holds its full starting value.
        EXPECT_FLOAT_EQ(fight.teleportCoolDown, 15);
        EXPECT_EQ(fight._pState, State::Idle) << "a teleport leaves the state alone";
        if (r.moves) {
            EXPECT_FLOAT_EQ(HeroT().Position().x, r.landsAt);
            EXPECT_NE(fight.pFacingRight, facedRight);
            EXPECT_EQ(HeroT().LocalScale().x < 0, !fight.pFacingRight);
            EXPECT_FALSE(HeroAnimator()->GetBool("hit"));
        } else {
            EXPECT_FLOAT_EQ(HeroT().Position().x, r.heroX);
            EXPECT_EQ(fight.pFacingRight, facedRight);
            EXPECT_TRUE(HeroAnimator()->GetBool("hit"));
        }
    }
}

TEST_F(PlayerActions, HeldTeleportKeyTeleportsOnceAndAgainOnlyAfterReleaseAndCooldown) {
    HoldKey(Key::T);
    Step();
    EXPECT_FLOAT_EQ(HeroT().Position().x, 5.5f);  // enemy at 3.5
    EXPECT_TRUE(Hero()->hasTeleported);

    // Sixteen seconds outlast the 15 s cooldown, so from here on only hasTeleported, still set by
    // the held key, keeps the hero in place.
    StepSeconds(16);  // still held after the cooldown has run out
    EXPECT_FALSE(fight.doTeleportCDown);
    EXPECT_FLOAT_EQ(HeroT().Position().x, 5.5f) << "a held key teleports once";

    ReleaseKey(Key::T);
    Step();
    EXPECT_FALSE(Hero()->hasTeleported);
    HoldKey(Key::T);
    Step();
    // The hero now starts on the enemy's right, at 5.5, so it lands on the other side: 3.5 - 2 =
    // 1.5.
    EXPECT_FLOAT_EQ(HeroT().Position().x, 1.5f);
}

TEST_F(PlayerActions, TeleportCooldownCountsDownInFramesAndEndsTheDisplay) {
    Director()->TeleportPress();
    Director()->TeleportUp();
    StepSeconds(12.4f);  // 2.6 s left
    ASSERT_TRUE(fight.doTeleportCDown);
    // The tolerance is slightly more than one frame (about 0.0167 s), which allows for the frame
    // in which the countdown begins.
    ASSERT_NEAR(fight.teleportCoolDown, 2.6f, 0.02f);
    Step();
    EXPECT_EQ(Director()->teleportTimerText->text, "3");
    EXPECT_FALSE(Director()->teleportButton->interactable);
    EXPECT_TRUE(Director()->teleportTimerText->gameObject().ActiveSelf());

    const float left = fight.teleportCoolDown;
    const float x = HeroT().Position().x;
    Director()->TeleportUp();
    Director()->TeleportPress();
    // No step lies between the saved value and this check, so exact equality holds unless the
    // press restarts the cooldown.
    EXPECT_EQ(fight.teleportCoolDown, left) << "no teleport while cooling down";
    EXPECT_EQ(HeroT().Position().x, x);
    while (fight.doTeleportCDown) Step();
    // Gives the button and the timer text one more frame to follow the flag that has just dropped.
    Step();
    EXPECT_TRUE(Director()->teleportButton->interactable);
    EXPECT_FALSE(Director()->teleportTimerText->gameObject().ActiveSelf());
}

// --- Sub-attacks ---------------------------------------------------------------------------

TEST_F(PlayerActions, SubAttacksNeedTheirEnergyAndPayItWhenTheirStateBegins) {
    struct Row {
        const char* name;
        int energy;
        bool second;    // sub-attack 2
        bool onScreen;  // the button instead of the key
        bool allowed;
    };
    // The rows sit on both sides of the two thresholds, 40 and 65, and try the key as well as the
    // button.
    const Row rows[] = {
        {"40 allows sub-attack 1", 40, false, false, true},
        {"39 refuses sub-attack 1", 39, false, false, false},
        {"40 allows the sub-attack 1 button", 40, false, true, true},
        {"64 refuses sub-attack 2", 64, true, false, false},
        {"64 refuses the sub-attack 2 button", 64, true, true, false},
        {"65 allows sub-attack 2", 65, true, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(StepUntilState("Idle"));
        StepSeconds(0.2f);
        ASSERT_EQ(fight._pState, State::Idle);
        // A shot left over from an earlier row would be found by its tag below and make a refused
        // sub-attack look as if it had fired.
        for (GameObject* o : world.Objects())
            if (o->tag == "PSub1" || o->tag == "PSub2") world.Destroy(o->Ref());
        Step();
        fight.energy = r.energy;
        fight.thePSub = 0;

        if (r.onScreen) {
            if (r.second)
                Director()->SubAttack2Press();
            else
                Director()->SubAttack1Press();
        } else {
            TapKey(r.second ? Key::V : Key::G);
        }
        Step(2);
        const char* shotTag = r.second ? "PSub2" : "PSub1";
        if (r.allowed) {
            EXPECT_EQ(fight._pState, r.second ? State::SubAttack2 : State::SubAttack1);
            EXPECT_EQ(HeroAnimator()->CurrentStateName(), r.second ? "SubAttack2" : "SubAttack1");
            // The allowed rows start with exactly the energy needed, 40 or 65, so paying leaves
            // nothing.
            EXPECT_EQ(fight.energy, 0);
            EXPECT_EQ(fight.thePSub, r.second ? 2 : 1);
            EXPECT_FLOAT_EQ(fight.pProjHitStrength,
                            r.second ? fight.pSub2HitStrength : fight.pSub1HitStrength);
            EXPECT_NE(world.FindWithTag(shotTag), nullptr) << "the shot leaves at state entry";
        } else {
            EXPECT_EQ(fight._pState, State::Idle);
            EXPECT_EQ(fight.energy, r.energy);
            EXPECT_EQ(world.FindWithTag(shotTag), nullptr);
        }
    }
}

// --- Punch combo ---------------------------------------------------------------------------

TEST_F(PlayerActions, ThreeQuickPunchesChainTheComboAndStartTheCooldown) {
    TapKey(Key::F);
    Step(6);  // 0.1 s
    TapKey(Key::F);
    Step(6);
    TapKey(Key::F);
    Step();
    EXPECT_EQ(Hero()->punchNum, 3);
    EXPECT_TRUE(Hero()->doPunchCDown);
    // The cooldown starts at 0.7 s and at most one frame of it has run by now, hence the tolerance
    // of one frame.
    EXPECT_NEAR(Hero()->punchCoolDown, 0.7f, kFrame + 1e-4f);

    Step(11);
    TapKey(Key::F);  // inside the cooldown: ignored
    Director()->PunchPress();
    Step();
    EXPECT_EQ(Hero()->punchNum, 3);
    // A trigger left pending by the ignored presses could start another punch once the hero is
    // free again.
    EXPECT_FALSE(HeroAnimator()->GetTrigger("punch"));

    const auto seen = StatesDuring(0.8f);
    EXPECT_EQ(seen.back(), "Idle");
    EXPECT_EQ(fight._pState, State::Idle);
    EXPECT_FALSE(Hero()->doPunchCDown);
    EXPECT_FALSE(HeroAnimator()->GetBool("punch3")) << "the cooldown's end clears punch3";
}

TEST_F(PlayerActions, TheComboPlaysPunch1To3WithEachLandingAtContact) {
    PlaceAt(EnemyT(), HeroT().Position().x + 0.9f);  // within reach of the fist
    Step();
    const float lifeBefore = fight.eLife;
    // Starts with the state before the first press, and the loop then looks after every single
    // step so that a short punch state is not missed.
    std::vector<std::string> seen{HeroAnimator()->CurrentStateName()};
    for (int press = 0; press < 3; ++press) {
        TapKey(Key::F);
        for (int i = 0; i < 6; ++i) {
            Step();
            if (seen.back() != HeroAnimator()->CurrentStateName())
                seen.push_back(HeroAnimator()->CurrentStateName());
        }
    }
    // StatesDuring begins a new list, so its first entry can repeat the last state already seen;
    // the comparison joins the two lists without a duplicate.
    for (const auto& s : StatesDuring(0.6f))
        if (seen.back() != s) seen.push_back(s);
    EXPECT_EQ(seen, (std::vector<std::string>{"Idle", "Punch1", "Punch2", "Punch3", "Idle"}));
    EXPECT_FLOAT_EQ(fight.eLife, lifeBefore - 3 * fight.pPunchStrength) << "three landings";
    ASSERT_TRUE(Hero()->enemyToPunch);
    EXPECT_EQ(Hero()->enemyToPunch->gameObject().tag, "Enemy");
}

TEST_F(PlayerActions, ALapsedComboClearsTheBoolOfTheNextPunch) {
    struct Row {
        int presses;
        bool punch1, punch2, punch3;
    };
    // The rows run in the same fight, so the second also shows that punch1, left false by the
    // first, is true again. After three presses about 0.5 s of the 0.7 s cooldown has passed at
    // the checks, so punch3 is still true.
    const Row rows[] = {{1, false, true, true}, {2, true, false, true}, {3, true, true, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.presses) + " presses");
        StepSeconds(1.2f);  // any earlier combo and cooldown are over
        ASSERT_FALSE(Hero()->punchCombo);
        ASSERT_FALSE(Hero()->doPunchCDown);
        for (int i = 0; i < r.presses; ++i) {
            TapKey(Key::F);
            Step(6);
        }
        StepSeconds(0.4f);
        EXPECT_FALSE(Hero()->punchCombo);
        EXPECT_EQ(Hero()->punchNum, 0);
        EXPECT_EQ(HeroAnimator()->GetBool("punch1"), r.punch1);
        EXPECT_EQ(HeroAnimator()->GetBool("punch2"), r.punch2);
        EXPECT_EQ(HeroAnimator()->GetBool("punch3"), r.punch3);
    }
    StepSeconds(0.4f);  // the cooldown of the three-punch combo has ended
    EXPECT_FALSE(HeroAnimator()->GetBool("punch3"));
    EXPECT_TRUE(HeroAnimator()->GetBool("punch1"));
    EXPECT_TRUE(HeroAnimator()->GetBool("punch2"));
}

// The fight's tally counts every punch the hero fires, from a key or from the button, and not
// the presses the combo cool-down turns away.
TEST_F(PlayerActions, EveryFiredPunchIsCountedWhateverItsInput) {
    TapKey(Key::F);
    Step(2);
    EXPECT_EQ(fight.tally.heroPunches, 1);
    Director()->PunchPress();
    Director()->PunchPress();
    // Both button presses count at once, without a step between them: 1 from the key plus 2 makes
    // 3.
    EXPECT_EQ(fight.tally.heroPunches, 3);
    ASSERT_TRUE(Hero()->doPunchCDown) << "three punches start the cool-down";
    Director()->PunchPress();
    TapKey(Key::F);
    Step(2);
    EXPECT_EQ(fight.tally.heroPunches, 3);
}

// A punch pressed while blocking is dropped, by key and by button: nothing plays when the
// block is let go, the enemy in reach loses nothing, and the hero is not left in a punch.
TEST_F(PlayerActions, PunchWhileBlockingIsDropped) {
    // The enemy is put within reach so that a punch slipping through the block would show as lost
    // life.
    PlaceAt(EnemyT(), HeroT().Position().x + 1);
    Step();
    const float life = fight.eLife;
    HoldKey(Key::E);
    Step(2);
    ASSERT_EQ(fight._pState, State::Block);
    TapKey(Key::F);
    Step();
    Director()->PunchPress();
    Step();
    EXPECT_EQ(fight._pState, State::Block);
    EXPECT_EQ(Hero()->punchNum, 0);
    EXPECT_FALSE(HeroAnimator()->GetTrigger("punch"));

    ReleaseKey(Key::E);
    // rfind with position 0 tests only the start of the name, so this rejects Punch1, Punch2 and
    // Punch3 alike.
    for (const std::string& s : StatesDuring(1))
        EXPECT_EQ(s.rfind("Punch", 0), std::string::npos) << "played " << s;
    EXPECT_FLOAT_EQ(fight.eLife, life);
    EXPECT_NE(fight._pState, State::Attack);
}

// --- Block and charge ----------------------------------------------------------------------

TEST_F(PlayerActions, HeldBlockButtonBlocksAgainWheneverTheHeroIsFree) {
    Director()->BlockPress();
    Step();
    EXPECT_EQ(fight._pState, State::Block);
    EXPECT_TRUE(fight.blockHold);

    fight.eProjHitStrength = 10;
    Hero()->PlayerProjectileHit();  // thrown out of the block
    EXPECT_FLOAT_EQ(fight.pLife, 95);
    EXPECT_EQ(fight._pState, State::Flyback);
    EXPECT_FALSE(HeroAnimator()->GetBool("block"));
    ASSERT_TRUE(StepUntilState("GetUp"));
    ASSERT_TRUE(StepUntilState("Idle"));
    // The button has not been pressed again since the hit, so the new block can only come from
    // blockHold, which outlives the fly-back and the getting up.
    Step(2);
    EXPECT_EQ(fight._pState, State::Block) << "blockHold blocks again once free";

    Director()->BlockUp();
    StepSeconds(0.1f);
    EXPECT_FALSE(fight.blockHold);
    EXPECT_EQ(fight._pState, State::Idle);
}

TEST_F(PlayerActions, ChargingFrom95GainsOneAtOnceThenOneEvery50msUpTo100) {
    fight.energy = 95;
    HoldKey(Key::C);
    Step();
    EXPECT_EQ(fight._pState, State::Charge);
    EXPECT_EQ(fight.energy, 96) << "the routine's first pass runs at once";
    EXPECT_TRUE(Hero()->nowCharging);
    EXPECT_TRUE(HeroAnimator()->GetBool("charge"));
    ASSERT_NE(Director()->audioSourceC.Get(), nullptr);
    EXPECT_TRUE(Director()->audioSourceC->isPlaying());

    Step(2);
    EXPECT_EQ(fight.energy, 96);
    Step();  // 0.05 s
    EXPECT_EQ(fight.energy, 97);
    Step(8);  // 0.15 s
    EXPECT_EQ(fight.energy, 99);
    Step();  // 0.2 s
    EXPECT_EQ(fight.energy, 100);
    // Reaching 100 does not end the routine. Its next pass, three frames later, finds the energy
    // full and stops, which is why it still runs after two more steps and is gone after the third.
    EXPECT_TRUE(Hero()->IsRoutineRunning("ChargeEnergy"));
    Step(2);
    EXPECT_TRUE(Hero()->IsRoutineRunning("ChargeEnergy"));
    Step();  // 0.25 s
    EXPECT_FALSE(Hero()->IsRoutineRunning("ChargeEnergy"));
    EXPECT_FALSE(Hero()->nowCharging);
    EXPECT_EQ(fight.energy, 100);

    StepSeconds(0.5f);
    EXPECT_EQ(fight._pState, State::Charge) << "the pose is held until release";
    ReleaseKey(Key::C);
    Step();
    EXPECT_FALSE(Director()->audioSourceC->isPlaying());
    EXPECT_TRUE(fight.lockMove) << "until a physics step sees no walking input";
    Step(2);
    EXPECT_FALSE(fight.lockMove);
    EXPECT_EQ(fight._pState, State::Idle);
}

TEST_F(PlayerActions, ChargeStopsGainingWhileTheTimeScaleIsZero) {
    fight.energy = 50;
    Director()->ChargePress();
    Step();
    ASSERT_EQ(fight.energy, 51);
    // Frames still run at time scale 0 but game time stands still, so the 50 ms wait between gains
    // never ends during these 30 steps.
    world.time().timeScale = 0;
    Step(30);
    EXPECT_EQ(fight.energy, 51);
    world.time().timeScale = 1;
    StepSeconds(0.5f);
    // Half a second holds ten waits of 50 ms, so 51 grows to about 61; the margin of 1 covers a
    // pass that falls just before or after the last frame.
    EXPECT_NEAR(fight.energy, 61, 1);
    Director()->ChargeUp();
    Step();
    const int after = fight.energy;
    StepSeconds(0.3f);
    EXPECT_EQ(fight.energy, after) << "releasing the button stops the routine";
    EXPECT_FALSE(fight.chargeHold);
}
