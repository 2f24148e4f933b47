#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "content/GameSettings.hpp"
#include "content/ads/AdsSetup.hpp"
#include "content/ads/HouseAds.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/services/AdService.hpp"
#include "engine/services/LocalAdNetwork.hpp"
#include "engine/store/StoreService.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/UiText.hpp"
#include "game/FightFixture.hpp"
#include "game/data/GameState.hpp"
#include "game/data/SavedProgress.hpp"
#include "game/fight/Enemy.hpp"
#include "game/fight/Player.hpp"
#include "game/frontend/ButtonController.hpp"
#include "game/match/GameManager.hpp"

using namespace ember;
using namespace ember::game;

namespace {

// Whole fights through the real loop, ended by setting a life; the enemy stands still. The
// local ad network is in the world, with loads that take `adDelay` real seconds.
class MatchResult : public FightFixture {
  protected:
    explicit MatchResult(double adDelay = 0.2) {
        content::GameSettings settings;
        settings.adStandIn.loadDelaySeconds = adDelay;
        content::InstallAds(world, settings);
    }
    void Open(int mode, int hero, int enemy) {
        StartFight(mode, hero, enemy);
        SkipCountdown();
        FreezeEnemy();
        gm = Director();
        ASSERT_NE(gm, nullptr);
    }
    // Ends the fight and waits for the result step (half a real second later).
    void End(bool heroWins) {
        (heroWins ? fight.eLife : fight.pLife) = 0;
        StepSeconds(0.7f);
        ASSERT_TRUE(fight.gameOver);
    }
    Store& store() { return world.GetSystem<StoreService>()->store(); }
    bool Shown(const ObjectRef& o) { return o && o->ActiveInHierarchy(); }
    std::string Text(const ComponentRef<UiText>& t) { return t->text; }
    content::HouseAds& House() { return *world.GetSystem<content::HouseAds>(); }
    LocalAdNetwork& Ads() {
        return static_cast<LocalAdNetwork&>(world.GetSystem<AdService>()->network());
    }
    bool AnyGameKey() {
        for (const char* k : {"coins", "wins", "sound", "music"})
            if (store().HasKey(k)) return true;
        for (int n = 1; n <= 48; ++n)
            if (store().HasKey(StageKey(n)) || store().HasKey(fmt::format("B{}", n))) return true;
        return false;
    }

    GameManager* gm = nullptr;
};

class MatchResultSlowAds : public MatchResult {
  protected:
    MatchResultSlowAds() : MatchResult(30) {}
};

}  // namespace

// Story and versus share the plain boxes, endless has its own; a loss shows the way back that
// fits the mode and leaves the store untouched.
TEST_F(MatchResult, EachModeAndOutcomeShowsItsBox) {
    struct Row {
        int mode;
        bool win;
        const char* box;
        bool mapButton;
    };
    const Row rows[] = {
        {1, true, "WinBox", false},  {2, true, "WinBox", false},   {3, true, "EWinBox", false},
        {1, false, "LoseBox", true}, {2, false, "LoseBox", false}, {3, false, "ELoseBox", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(fmt::format("{} mode {}", r.box, r.mode));
        Open(r.mode, 11, 11);
        const bool hadKeys = AnyGameKey();
        End(r.win);
        EXPECT_TRUE(Shown(gm->overlayF));
        EXPECT_FALSE(gm->fightSongSourceF->isPlaying());
        for (const ObjectRef& box : {gm->winBox, gm->eWinBox, gm->loseBox, gm->eLoseBox})
            EXPECT_EQ(Shown(box), box->name == r.box) << box->name;
        if (r.box == std::string("LoseBox")) {
            EXPECT_EQ(Shown(gm->backMapBtn), r.mapButton);
            EXPECT_EQ(Shown(gm->backMenuBtn), !r.mapButton);
        }
        if (!r.win) {
            EXPECT_EQ(AnyGameKey(), hadKeys) << "a loss writes nothing";
            EXPECT_FALSE(store().HasUnsavedWrites());
        }
    }
}

// The award follows the rank gap d = hero - enemy; each win adds it to the saved balance.
TEST_F(MatchResult, AWinPaysItsAwardAndSavesTheBalance) {
    struct Row {
        int hero, enemy, award;
    };
    const Row rows[] = {{14, 11, 1},  {13, 11, 2},  {12, 11, 3},  {11, 11, 4}, {11, 12, 7},
                        {11, 13, 10}, {11, 14, 12}, {11, 40, 12}, {47, 1, 1}};
    int total = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(fmt::format("{} vs {}", r.hero, r.enemy));
        Open(2, r.hero, r.enemy);
        End(true);
        total += r.award;
        EXPECT_EQ(Text(gm->winBoxRText), fmt::format("X {}", r.award));
        EXPECT_EQ(progress.savedCoins, total);
        ASSERT_TRUE(store().HasKey("coins"));
        EXPECT_EQ(store().GetInt("coins"), total);
        EXPECT_FALSE(store().HasUnsavedWrites()) << "saved at once";
        for (int n = 1; n <= 48; ++n) EXPECT_FALSE(store().HasKey(StageKey(n))) << "versus";
    }
}

TEST_F(MatchResult, AStoryWinOpensTheNextStage) {
    const std::pair<int, int> rows[] = {{1, 12}, {5, 5}, {12, 13}, {30, 31}, {47, 48}};
    for (auto [enemy, stage] : rows) {
        SCOPED_TRACE(enemy);
        Open(1, 47, enemy);
        End(true);
        EXPECT_EQ(gm->mapBtnNum, stage);
        ASSERT_TRUE(store().HasKey(StageKey(stage)));
        EXPECT_EQ(store().GetInt(StageKey(stage)), stage);
        EXPECT_FALSE(store().HasUnsavedWrites());
    }
}

// The record is written only when the run beats it; a loss after the run shows both numbers.
TEST_F(MatchResult, EndlessKeepsItsRecordAndWritesItOnlyWhenBeaten) {
    progress.endlessWins = 3;
    Open(3, 47, 1);
    for (int win = 1; win <= 4; ++win) {
        SCOPED_TRACE(win);
        End(true);
        EXPECT_EQ(gm->currentWins, win);
        EXPECT_EQ(Text(gm->currentWinsText), fmt::format("Wins in a Row: {}", win));
        const int record = win > 3 ? win : 3;
        EXPECT_EQ(Text(gm->recordWinsText), fmt::format("Best Record: {}", record));
        EXPECT_EQ(store().HasKey("wins"), win > 3);
        EXPECT_TRUE(store().HasKey("coins"));
        gm->NextEnemy();
        SkipCountdown();
        FreezeEnemy();
    }
    EXPECT_EQ(store().GetInt("wins"), 4);
    const int coins = store().GetInt("coins");
    End(false);
    EXPECT_TRUE(Shown(gm->eLoseBox));
    EXPECT_EQ(Text(gm->currentWinsTextL), "Wins in a Row: 4");
    EXPECT_EQ(Text(gm->recordWinsTextL), "Best Record: 4");
    EXPECT_EQ(store().GetInt("coins"), coins);
}

TEST_F(MatchResult, RestartInEndlessKeepsTheRun) {
    Open(3, 47, 1);
    End(true);
    gm->NextEnemy();
    SkipCountdown();
    gm->PauseGame(1);
    gm->PauseRestartButton();
    EXPECT_EQ(gm->currentWins, 1);
    SkipCountdown();
    FreezeEnemy();
    End(true);
    EXPECT_EQ(gm->currentWins, 2);
}

// The interstitial asked for at the start shows at the end, when it has loaded by then.
TEST_F(MatchResult, TheResultShowsTheInterstitialOnceLoaded) {
    Open(2, 11, 11);
    EXPECT_EQ(Ads().FullScreenShows(), 0);
    End(true);
    EXPECT_EQ(Ads().FullScreenShows(), 1);
    EXPECT_TRUE(House().FullScreenShown());
    EXPECT_TRUE(Shown(gm->winBox)) << "under the ad";

    // The box's main button answers Enter and pad A, but not through the ad over it.
    auto& ui = *world.GetSystem<UiSystem>();
    TapKey(Key::Enter);
    Step(2);
    ui.PadButton(GamepadButton::South, true);
    ui.PadButton(GamepadButton::South, false);
    Step(2);
    EXPECT_FALSE(Shown(gm->loadingPanelF)) << "the win box was pressed under the ad";
    EXPECT_FALSE(House().FullScreenShown()) << "pad A presses the ad's focused close";
    TapKey(Key::Enter);
    Step(2);
    EXPECT_TRUE(Shown(gm->loadingPanelF));
}

TEST_F(MatchResultSlowAds, AnInterstitialNotLoadedYetIsSkipped) {
    Open(2, 11, 11);
    End(true);
    EXPECT_EQ(Ads().FullScreenShows(), 0);
    EXPECT_FALSE(House().FullScreenShown());
    EXPECT_TRUE(Shown(gm->winBox));
}

TEST_F(MatchResult, ARestartNeitherAsksForNorShowsAnAdLeavingShowsIt) {
    Open(2, 11, 11);
    StepSeconds(0.5f);  // the start's request has loaded
    const int pending = Ads().PendingLoads();
    gm->PauseGame(1);
    gm->PauseRestartButton();
    Step();
    EXPECT_EQ(Ads().PendingLoads(), pending);
    EXPECT_EQ(Ads().FullScreenShows(), 0);

    gm->PauseGame(1);
    gm->PauseExitButton();  // leaving does show it
    EXPECT_EQ(Ads().FullScreenShows(), 1);
    TapKey(Key::Escape);
    Step(2);
    EXPECT_FALSE(House().FullScreenShown()) << "Esc closes it, as Back does on a phone";
}

// Pausing freezes the countdown; resuming lets it run on from where it stood.
TEST_F(MatchResult, PauseDuringTheCountdownFreezesIt) {
    StartFight(2, 11, 11);
    gm = Director();
    StepSeconds(1);
    gm->PauseGame(1);
    const float left = gm->fightCountDown;
    StepSeconds(2);
    EXPECT_EQ(gm->fightCountDown, left);
    EXPECT_TRUE(fight.gameStart);
    gm->PauseGame(0);
    StepSeconds(0.5f);
    EXPECT_LT(gm->fightCountDown, left);
}

// Esc, the phone's Back key and the pad's Start open the pause box and close it again; going
// to the background pauses, but never over a result.
TEST_F(MatchResult, KeysToggleThePauseAndFocusLossPauses) {
    Open(2, 11, 11);
    for (Key key : {Key::Escape, Key::AppBack}) {
        SCOPED_TRACE(KeyName(key));
        TapKey(key);
        Step(2);
        EXPECT_TRUE(fight.gamePaused);
        EXPECT_TRUE(Shown(gm->pauseBox));
        TapKey(key);
        Step(2);
        EXPECT_FALSE(fight.gamePaused);
        EXPECT_FALSE(Shown(gm->pauseBox));
    }
    auto& ui = *world.GetSystem<UiSystem>();
    ui.PadButton(GamepadButton::Start, true);
    ui.PadButton(GamepadButton::Start, false);
    EXPECT_TRUE(fight.gamePaused);
    Step(2);
    ui.PadButton(GamepadButton::Start, true);
    ui.PadButton(GamepadButton::Start, false);
    Step(2);
    EXPECT_FALSE(fight.gamePaused);

    world.input().BeginFrame();
    world.input().LoseFocus();
    world.Step(kFrame);
    EXPECT_TRUE(fight.gamePaused);
    EXPECT_TRUE(Shown(gm->pauseBox));
    gm->PauseGame(0);

    End(true);
    world.input().BeginFrame();
    world.input().LoseFocus();
    world.Step(kFrame);
    EXPECT_FALSE(fight.gamePaused);
    EXPECT_FALSE(Shown(gm->pauseBox));
}

// Back in the half second between the knockout and the result changes nothing: the fight is
// over, so it does not pause. On the result Back first closes the ad over it, then takes the
// box's way out of the fight: the map after a story fight, the main menu otherwise.
TEST_F(MatchResult, BackWaitsForTheResultThenLeavesThroughIt) {
    const std::pair<int, bool> rows[] = {{1, true},  {2, true},  {3, true},
                                         {1, false}, {2, false}, {3, false}};
    for (auto [mode, win] : rows) {
        SCOPED_TRACE(fmt::format("mode {} {}", mode, win ? "won" : "lost"));
        Open(mode, 11, 11);
        (win ? fight.eLife : fight.pLife) = 0;
        Step(2);
        TapKey(Key::AppBack);
        Step(3);
        EXPECT_FALSE(fight.gamePaused);
        EXPECT_FALSE(Shown(gm->pauseBox));
        EXPECT_FALSE(Shown(gm->overlayF)) << "the result came early";

        StepSeconds(0.5f);
        const ObjectRef box =
            win ? (mode == 3 ? gm->eWinBox : gm->winBox) : (mode == 3 ? gm->eLoseBox : gm->loseBox);
        ASSERT_TRUE(Shown(box));
        ASSERT_TRUE(House().FullScreenShown());
        TapKey(Key::AppBack);
        Step(3);
        EXPECT_FALSE(House().FullScreenShown());
        EXPECT_FALSE(Shown(gm->loadingPanelF)) << "one Back went through the ad";

        TapKey(Key::AppBack);
        for (int i = 0; i < 600 && world.CurrentScene() != "MenuScene"; ++i) Step();
        ASSERT_EQ(world.CurrentScene(), "MenuScene");
        Step(3);
        const auto shown = [&](const char* name) {
            GameObject* o = world.Find(name);
            return o && o->ActiveInHierarchy();
        };
        EXPECT_EQ(shown("MapScreen"), mode == 1);
        EXPECT_EQ(shown("MainMenuPanel"), mode != 1);
    }
}

// A pause pressed in the very frame of the knockout (before the director has seen it) gives
// way to the result: left up over the win box, its RESTART ran a new fight under the box and
// the next knockout paid the old win again.
TEST_F(MatchResult, APauseInTheFrameOfTheKnockoutGivesWayToTheResult) {
    Open(2, 11, 11);
    fight.eLife = 0;
    gm->PauseGame(1);
    StepSeconds(0.7f);
    EXPECT_TRUE(Shown(gm->winBox));
    EXPECT_FALSE(Shown(gm->pauseBox));
    EXPECT_FALSE(fight.gamePaused);
}

// After a restart the touch controls answer again: the overlay must not be left over them.
TEST_F(MatchResult, RestartGivesTheTouchControlsBack) {
    Open(2, 11, 11);
    gm->PauseGame(1);
    gm->PauseRestartButton();
    SkipCountdown();
    auto& ui = *world.GetSystem<UiSystem>();
    for (const char* name : {"PunchButton", "LeftButton", "BlockButton"}) {
        SCOPED_TRACE(name);
        UiButton* b = nullptr;
        for (GameObject* o : world.Objects())
            if (o->name == name && !o->IsBeingDestroyed()) b = o->GetComponent<UiButton>();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(ui.HitTest(b->ScreenRect().Center()), b);
    }
}

// Shots of the old pair vanish with it: the new fighters start whole.
TEST_F(MatchResult, RestartAndNextOpponentClearShotsInFlight) {
    for (bool next : {false, true}) {
        SCOPED_TRACE(next ? "next opponent" : "restart");
        Open(next ? 3 : 2, 11, 11);
        gm->SubAttack2Press();
        bool fired = false;
        for (int i = 0; i < 120 && !fired; ++i, Step())
            for (GameObject* o : world.Objects()) fired |= o->tag == "PSub2";
        ASSERT_TRUE(fired);
        if (next) {
            fight.eLife = 0;
            StepSeconds(0.7f);
            gm->NextEnemy();
        } else {
            gm->PauseGame(1);
            gm->PauseRestartButton();
        }
        StepSeconds(3);  // the countdown: no one acts
        for (GameObject* o : world.Objects())
            EXPECT_FALSE(!o->IsBeingDestroyed() && o->tag == "PSub2") << "a shot survived";
        EXPECT_EQ(fight.eLife, 100);
        EXPECT_EQ(fight.pLife, 100);
    }
}

// The enemy's charge put aside by a pause belongs to the old enemy: a later pause and resume
// must not bring it back.
TEST_F(MatchResult, RestartForgetsTheEnemysPausedCharge) {
    Open(2, 11, 11);
    gm->PlayChargeSoundEC();
    gm->PauseGame(1);
    ASSERT_TRUE(gm->enemyPauseCharge);
    gm->PauseRestartButton();
    SkipCountdown();
    FreezeEnemy();
    gm->PauseGame(1);
    gm->PauseGame(0);
    EXPECT_FALSE(gm->audioSourceEC->isPlaying());
}

// Every way out reaches the menu scene itself, the loading panel gone with the fight. The
// frozen time scale comes along and holds until the next fight's set-up.
TEST_F(MatchResult, BackToTheMenuReachesTheMenuAndTheNextFightRunsAgain) {
    Open(1, 47, 1);
    End(false);
    world.time().timeScale = 0;
    gm->LoseBoxBackToMenu();
    for (int i = 0; i < 30 && world.CurrentScene() != "MenuScene"; ++i) Step();
    EXPECT_EQ(world.CurrentScene(), "MenuScene");
    EXPECT_TRUE(fight.mapWin) << "a story fight leads back to the map";
    EXPECT_EQ(world.FindWithTag("GameManage"), nullptr);
    EXPECT_EQ(world.Find("LoadingPanelF"), nullptr);
    EXPECT_EQ(world.time().timeScale, 0);

    ButtonController* menu = world.FindComponent<ButtonController>();
    ASSERT_NE(menu, nullptr);
    menu->StartFightLoad();
    for (int i = 0; i < 30 && world.CurrentScene() != "FightScene"; ++i) Step();
    ASSERT_EQ(world.CurrentScene(), "FightScene");
    Step();
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_FALSE(fight.gameOver);
}
