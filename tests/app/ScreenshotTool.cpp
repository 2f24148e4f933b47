// Not part of the normal run: writes screenshots of fight moments for a person to look at.
//   EMBER_SHOT_DIR=/tmp/shots ember_tests --gtest_also_run_disabled_tests
//       --gtest_filter='FightScreenshots.*'
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/render/SdlRenderer.hpp"
#include "game/FightFixture.hpp"
#include "game/data/GameState.hpp"
#include "game/fight/HeroAutoplay.hpp"
#include "game/fight/Player.hpp"
#include "game/match/GameManager.hpp"
#include "support/ScreenshotDir.hpp"

using namespace ember;
using namespace ember::game;

namespace {

// Adds a software renderer and an optional bot to the fight fixture. A test steps the world to a
// moment of interest, then Shoot draws the world as it stands.
class FightScreenshots : public FightFixture {
  protected:
    FightScreenshots() {
        SdlRendererOptions o;
        o.software = true;
        renderer = SdlRenderer::Create(o);
    }
    // A constructor cannot hold a fatal assertion, so a renderer that failed to come up is
    // reported here. The assertion leaves only Shoot; the calling test goes on.
    void Shoot(const std::string& name) {
        ASSERT_TRUE(renderer);
        renderer->Render(world);
        EXPECT_TRUE(renderer->SaveScreenshot(outDir / (name + ".png")));
    }
    // Steps until `when` holds (at most `limit` frames), then `extra` frames more.
    bool StepUntil(const std::function<bool()>& when, int limit, int extra = 0) {
        // The condition is tested before each step, so one that already holds costs only the
        // `extra` frames.
        for (int i = 0; i < limit; ++i) {
            if (when()) {
                Step(extra);
                return true;
            }
            Step();
        }
        return false;
    }
    void AddBot() {
        auto& bot = world.CreateObject("DemoBot");
        bot.AddComponent<HeroAutoplay>();
        // Callers add the bot before StartFight, so it must outlive a scene load.
        world.DontDestroyOnLoad(bot.Ref());
    }
    const std::filesystem::path outDir = ember::test::PrepareScreenshotDir();
    std::unique_ptr<SdlRenderer> renderer;
};

bool ObjectNamed(World& w, const char* name) {
    return w.Find(name) != nullptr;
}

}  // namespace

TEST_F(FightScreenshots, DISABLED_EachBackdropAndACharge) {
    for (int stage = 1; stage <= 4; ++stage) {
        StartFight(1, 12 + stage, stage);  // story backdrop k follows the enemy index
        SkipCountdown();
        HoldKey(Key::C);
        StepSeconds(0.6f);
        Shoot("backdrop" + std::to_string(stage) + "-charge");
        ReleaseKey(Key::C);
        Step();
    }
}

TEST_F(FightScreenshots, DISABLED_PunchesShotsAndExplosions) {
    // Seeded before the bot and the fight exist, so that their draws from the world's random
    // source repeat from run to run.
    world.random().Seed(7);
    AddBot();
    StartFight(2, 20, 20);
    SkipCountdown();
    auto* enemyAnim = EnemyAnimator();
    auto* heroAnim = HeroAnimator();
    // rfind at position 0 is a prefix test: a state such as "Punch2" would pass, while "Hit" must
    // match exactly. Only this moment is required; the later ones are skipped without a failure if
    // they never come.
    ASSERT_TRUE(StepUntil(
        [&] {
            return enemyAnim->CurrentStateName().rfind("Punch", 0) == 0 &&
                   (heroAnim->CurrentStateName().rfind("Punch", 0) == 0 ||
                    heroAnim->CurrentStateName() == "Hit");
        },
        3000, 2));
    Shoot("punch-exchange");
    // Counted after the first picture, so only a punch landing later ends the next wait.
    const int landed = fight.tally.heroPunchesLanded + fight.tally.enemyPunchesLanded;
    if (StepUntil(
            [&] { return fight.tally.heroPunchesLanded + fight.tally.enemyPunchesLanded > landed; },
            3000, 1))
        Shoot("punch-hit");
    int clashes = fight.tally.clashes;
    if (StepUntil([&] { return fight.tally.clashes > clashes; }, 6000, 1)) Shoot("shot-clash");
    if (StepUntil([&] { return ObjectNamed(world, "BigExplosion"); }, 6000, 6))
        Shoot("explosion-big");
}

TEST_F(FightScreenshots, DISABLED_ClashBigShotAndKnockout) {
    world.random().Seed(3);
    AddBot();
    StartFight(2, 2, 5);
    SkipCountdown();
    bool clash = false, big = false;
    int clashes = fight.tally.clashes;
    // At most 18000 passes. `clashes` keeps its starting value, so the two flags are what limit
    // each picture to one.
    for (int i = 0; i < 60 * 300 && !fight.gameOver; ++i) {
        Step();
        if (!clash && fight.tally.clashes > clashes) {
            Step();
            Shoot("clash");
            clash = true;
        }
        if (!big && ObjectNamed(world, "BigExplosion")) {
            Step(4);
            Shoot("big-shot-explosion");
            big = true;
        }
    }
    ASSERT_TRUE(fight.gameOver);
    Step(6);
    Shoot("knockout");
}
