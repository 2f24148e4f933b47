/*
 * Drives the director's pause, resume, restart, next-opponent and leave calls directly and checks
 * what each does to the fight. Open starts a fight in the given mode, runs past the countdown and
 * keeps the director in gm for the rest of the test. The checks then read the shared fight state,
 * the world's time scale, the sound sources and the boxes on screen, which have to change
 * together. Modes matter: 1 is story, 2 versus and 3 endless, where a restart or a next fight
 * draws another opponent.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/UiSlider.hpp"
#include "engine/ui/UiText.hpp"
#include "game/FightFixture.hpp"
#include "game/data/GameState.hpp"
#include "game/fight/Enemy.hpp"
#include "game/fight/Player.hpp"
#include "game/match/GameManager.hpp"

using namespace ember;
using namespace ember::game;

namespace {

class MatchPause : public FightFixture {
  protected:
    // Fetches the director anew on each call, since a test may open several fights and the old
    // pointer does not outlive its scene. The ASSERT leaves just this helper, not the calling
    // test.
    void Open(int mode) {
        StartFight(mode, 5, 12);
        SkipCountdown();
        gm = Director();
        ASSERT_NE(gm, nullptr);
    }
    // Reads the object's own flag and ignores its parents, so it tells whether the director
    // switched this very object on. The reference must be live.
    bool Shown(const ObjectRef& o) { return o->ActiveSelf(); }
    // Counts over both sets, so a backdrop left on from the previous fight shows as 3 or 4 instead
    // of 2.
    int ShownBackdrops() {
        int n = 0;
        for (const ObjectRef& o :
             {gm->background1, gm->background2, gm->background3, gm->background4, gm->ground1,
              gm->ground2, gm->ground3, gm->ground4})
            n += o->ActiveSelf() ? 1 : 0;
        return n;
    }
    GameManager* gm = nullptr;
};

}  // namespace

// The pause silences the enemy's charge itself (even with sound effects off) and brings it
// back on resume; the fight music goes on.
TEST_F(MatchPause, PauseFreezesTheFightAndResumeBringsBackTheEnemysCharge) {
    Open(2);
    gm->PlayChargeSoundEC();
    ASSERT_TRUE(gm->audioSourceEC->isPlaying());
    // Switched off once the charge is already playing, so the checks below show pause and resume
    // acting on the source whatever the setting says.
    progress.soundOn = false;

    gm->PauseGame(1);
    EXPECT_TRUE(fight.gamePaused);
    EXPECT_EQ(world.time().timeScale, 0);
    EXPECT_FALSE(gm->audioSourceEC->isPlaying());
    // Remembers that the charge was cut by the pause; resume reads it to restart the sound and
    // then clears it.
    EXPECT_TRUE(gm->enemyPauseCharge);
    EXPECT_TRUE(Shown(gm->overlayF));
    EXPECT_TRUE(Shown(gm->pauseBox));
    Step(10);
    EXPECT_TRUE(gm->fightSongSourceF->isPlaying());

    gm->PauseGame(0);
    EXPECT_FALSE(fight.gamePaused);
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_TRUE(gm->audioSourceEC->isPlaying());
    EXPECT_FALSE(gm->enemyPauseCharge);
    EXPECT_FALSE(Shown(gm->overlayF));
    EXPECT_FALSE(Shown(gm->pauseBox));
}

TEST_F(MatchPause, NoPauseOnceTheMatchHasEnded) {
    Open(2);
    // Set by hand with both lives untouched, so the refusal has to come from this flag and not
    // from a life at zero.
    fight.gameOver = true;
    gm->PauseGame(1);
    EXPECT_FALSE(fight.gamePaused);
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_FALSE(Shown(gm->pauseBox));
    EXPECT_FALSE(gm->audioSourceF->isPlaying()) << "not even the button cue";
}

TEST_F(MatchPause, RestartMakesFreshFightersAndArmsTheCountdown) {
    Open(3);
    const int firstOpponent = selection.chosenEnemy;
    // These references turn false once their objects are destroyed, which is how the checks after
    // the restart see that the old pair is gone.
    ObjectRef oldHero = gm->createdHero, oldEnemy = gm->createdEnemy;
    // Moved off 100 first, so that finding 100 later proves a reset.
    fight.pLife = 20;
    fight.eLife = 30;
    gm->PauseGame(1);
    gm->PauseRestartButton();
    Step();

    EXPECT_FALSE(oldHero);
    EXPECT_FALSE(oldEnemy);
    ASSERT_TRUE(gm->createdHero);
    ASSERT_TRUE(gm->createdEnemy);
    // The lookup by tag must give the new hero; finding the old one would send other code to a
    // fighter on its way out.
    EXPECT_EQ(world.FindWithTag("Player"), gm->createdHero.Get());
    EXPECT_EQ(fight.pLife, 100);
    EXPECT_EQ(fight.eLife, 100);
    EXPECT_TRUE(fight.gameStart);
    EXPECT_TRUE(gm->doFightCountDown);
    EXPECT_TRUE(gm->startFCText->gameObject().ActiveSelf());
    EXPECT_FALSE(fight.gamePaused);
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_FALSE(Shown(gm->pauseBox));
    EXPECT_FALSE(Shown(gm->overlayF)) << "an overlay left up would take every touch";
    EXPECT_EQ(gm->secondRand, selection.chosenEnemy) << "endless: a new draw";
    // Holds on every run only if the draw leaves out the opponent just fought.
    EXPECT_NE(selection.chosenEnemy, firstOpponent);
    SkipCountdown();
}

TEST_F(MatchPause, NextEnemyStartsTheNextEndlessFight) {
    Open(3);
    const int first = selection.chosenEnemy;
    fight.eLife = 0;
    // One second outlasts the half-second wait before the result, so the result step has run by
    // the next line.
    StepSeconds(1);
    ASSERT_TRUE(fight.gameOver);
    // Puts up by hand the state a result leaves behind: frozen time, overlay, win box and silent
    // music. NextEnemy has to undo each of them, whatever the result step did itself.
    world.time().timeScale = 0;
    gm->overlayF->SetActive(true);
    gm->eWinBox->SetActive(true);
    gm->fightSongSourceF->Stop();

    gm->NextEnemy();
    Step();
    EXPECT_FALSE(fight.gameOver);
    EXPECT_EQ(fight.eLife, 100);
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_FALSE(gm->doGOCoolD);
    EXPECT_TRUE(fight.gameStart);
    EXPECT_TRUE(gm->fightSongSourceF->isPlaying());
    EXPECT_FALSE(Shown(gm->overlayF));
    EXPECT_FALSE(Shown(gm->eWinBox));
    EXPECT_EQ(ShownBackdrops(), 2) << "one background and its ground";
    EXPECT_NE(selection.chosenEnemy, first);
    EXPECT_EQ(world.FindWithTag("Enemy"), gm->createdEnemy.Get());
    SkipCountdown();
}

// The three ways out show the loading panel and load the menu scene; only a story fight left
// through a result box goes back to the map, and only the map button keeps the music.
TEST_F(MatchPause, WaysBackToTheMenu) {
    struct Row {
        const char* name;
        // A plain function pointer is enough, as the lambdas in the table capture nothing and get
        // the director as an argument.
        void (*leave)(GameManager&);
        int mode;
        bool mapWin, musicStops;
    };
    const Row rows[] = {
        {"lose box, story", [](GameManager& g) { g.LoseBoxBackToMenu(); }, 1, true, true},
        {"lose box, versus", [](GameManager& g) { g.LoseBoxBackToMenu(); }, 2, false, true},
        {"map button, story", [](GameManager& g) { g.MapWinBackToMap(); }, 1, true, false},
        {"pause exit, story", [](GameManager& g) { g.PauseExitButton(); }, 1, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        bool menuBuilt = false;
        // An empty menu scene that just reports being built. It is registered again for each row
        // because the lambda refers to that row's own flag.
        world.RegisterScene("MenuScene", [&menuBuilt](World&) { menuBuilt = true; });
        Open(r.mode);
        world.time().timeScale = 0;  // frozen behind the box: the load must still run
        r.leave(*gm);
        EXPECT_EQ(fight.mapWin, r.mapWin);
        EXPECT_EQ(gm->fightSongSourceF->isPlaying(), !r.musicStops);
        EXPECT_TRUE(Shown(gm->loadingPanelF));
        // Read after two frames, while the load is still under way: the bar belongs to the fight
        // scene and goes away with it.
        UiSlider* bar = gm->progressBarF.Get();
        Step(2);
        EXPECT_GT(bar->value, 0) << "the bar follows the load";
        // Capped at 20 frames, so a load that never finishes fails the check below instead of
        // hanging the test.
        for (int i = 0; i < 20 && !menuBuilt; ++i) Step();
        EXPECT_TRUE(menuBuilt);
        EXPECT_EQ(world.CurrentScene(), "MenuScene");
        EXPECT_EQ(world.time().timeScale, 0) << "leaving does not touch the time scale";
        world.time().timeScale = 1;
    }
}
