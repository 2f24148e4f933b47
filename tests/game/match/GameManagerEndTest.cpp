#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/LogCapture.hpp"
#include "engine/core/GameObject.hpp"
#include "game/FightFixture.hpp"
#include "game/fight/Enemy.hpp"
#include "game/fight/Player.hpp"
#include "game/match/GameManager.hpp"

using namespace ember;
using namespace ember::game;

namespace {

class MatchEnd : public FightFixture {
  protected:
    void SetUp() override {
        StartFight(2, 5, 12);
        SkipCountdown();
        // The enemy stands still, so only the lives the test sets decide the end.
        FreezeEnemy();
    }
};

}  // namespace

// The result step comes once, 0.5 s of real time after the first frame with a life at or below
// zero, even though the fight is frozen (time scale 0) in between.
TEST_F(MatchEnd, OneWaitThenOneResultHalfARealSecondLater) {
    struct Row {
        float pLife, eLife;
        const char* winner;
    };
    const Row rows[] = {
        {100, 0, "winner: hero"},
        {0, 50, "winner: enemy"},
        {-1, -0.5f, "winner: enemy"},  // a double knock-out is a loss
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.winner + std::string(" ") + std::to_string(r.pLife));
        SetUp();
        GameManager* gm = Director();
        ASSERT_TRUE(gm->fightSongSourceF->isPlaying());
        LogCapture log;
        fight.pLife = r.pLife;
        fight.eLife = r.eLife;
        Step();
        EXPECT_TRUE(fight.gameOver);
        EXPECT_TRUE(gm->IsRoutineRunning("GameOverWait"));
        world.time().timeScale = 0;

        int frames = 0;
        while (log.CountContaining("winner: ") == 0 && frames < 120) {
            Step();
            ++frames;
        }
        EXPECT_NEAR(frames * kFrame, 0.5f, 2 * kFrame);
        EXPECT_EQ(log.CountContaining(r.winner), 1);
        const std::string lives = fmt::format("pLife: {} eLife: {}", r.pLife, r.eLife);
        EXPECT_EQ(log.CountContaining(lives), 1) << lives;
        EXPECT_FALSE(gm->doGOCoolD);
        EXPECT_FALSE(gm->fightSongSourceF->isPlaying()) << "the result stops the music";

        fight.pLife -= 1;  // more blows after the end start no second wait
        fight.eLife -= 1;
        StepSeconds(2);
        EXPECT_EQ(log.CountContaining("winner: "), 1);
        EXPECT_TRUE(fight.gameOver);
        world.time().timeScale = 1;
    }
}

TEST_F(MatchEnd, NothingEndsWhileBothLivesAreAboveZero) {
    fight.pLife = 0.01f;
    fight.eLife = 0.01f;
    StepSeconds(1);
    EXPECT_FALSE(fight.gameOver);
    EXPECT_FALSE(Director()->IsRoutineRunning("GameOverWait"));
}
