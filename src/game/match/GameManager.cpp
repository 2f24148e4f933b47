#include "game/match/GameManager.hpp"

#include <spdlog/spdlog.h>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/services/RatePopupService.hpp"
#include "engine/ui/UiSlider.hpp"
#include "game/ads/AdsManage.hpp"
#include "game/data/GameNames.hpp"
#include "game/data/GameState.hpp"
#include "game/data/Roster.hpp"
#include "game/data/SavedProgress.hpp"
#include "game/data/SceneObjects.hpp"
#include "game/fight/Player.hpp"

// The match flow: set-up, the match loop, the result, the next opponent, pause and the way back
// to the menu, and the hero's on-screen controls. What is shown (readouts, countdown banner,
// result boxes) is in GameManagerHud.cpp, the sound cues in GameManagerCues.cpp.

namespace ember::game {

using namespace ui;

namespace {

constexpr int kEndlessDrawEnd = 47;   // exclusive: fighter 47 is never an endless opponent
constexpr float kResultDelay = 0.5f;  // real seconds between the last blow and the result
constexpr const char* kGameOverWait = "GameOverWait";
constexpr const char* kLoadRoutine = "LoadYourAsyncScene";

AdsManage* AdsOf(const ObjectRef& adsManager) {
    GameObject* o = adsManager.Get();
    return o ? o->GetComponent<AdsManage>() : nullptr;
}

void StopMusic(const ComponentRef<AudioSource>& music) {
    if (AudioSource* m = music.Get())
        if (m->isPlaying()) m->Stop();
}

// Shots live on their own; a new pair of fighters must not meet the old pair's shots.
void DestroyShots(World& world) {
    for (GameObject* o : world.Objects())
        if (!o->IsBeingDestroyed() && (o->tag == tags::kPSub1 || o->tag == tags::kPSub2 ||
                                       o->tag == tags::kESub1 || o->tag == tags::kESub2))
            world.Destroy(o->Ref());
}

void ArmCountdown(GameManager& gm) {
    gm.doFightCountDown = true;
    gm.fightCountDown = gm.startFightCountDown;
}

// Another match in the same scene (restart, next opponent): full lives and the countdown from
// its start, banner shown.
void RearmMatch(GameManager& gm) {
    FightState& fight = gm.fight();
    fight.pLife = 100;
    fight.eLife = 100;
    fight.gameOver = false;
    fight.firstGameOver = true;
    ArmCountdown(gm);
    fight.gameStart = true;
    fight.gameStarted = true;
    gm.doTextDCountDown = false;
    ShowTextIf(gm.startFCText, true);
}

void PlayFightSong(GameManager& gm) {
    if (gm.progress().musicOn)
        if (AudioSource* music = gm.fightSongSourceF.Get()) music->Play();
}

// Shows backdrop k (1..4): its background and its ground.
void ShowBackdrop(GameManager& gm, int k) {
    const ObjectRef backgrounds[] = {gm.background1, gm.background2, gm.background3,
                                     gm.background4};
    const ObjectRef grounds[] = {gm.ground1, gm.ground2, gm.ground3, gm.ground4};
    if (k < 1 || k > 4) return;
    Show(backgrounds[k - 1]);
    Show(grounds[k - 1]);
}

}  // namespace

// --- Set-up ----------------------------------------------------------------------------------

void GameManager::Start() {
    fight().ResetForFightScene();
    adsManager = world().FindRefWithTag(tags::kAdManage);
    if (AdsManage* ads = AdsOf(adsManager)) ads->RequestInterstitial();

    PlayFightSong(*this);
    ArmCountdown(*this);

    fight().gameStart = true;
    fight().gameStarted = true;
    currentWins = 0;
    doTextDCountDown = false;
    fight().gameOver = false;
    fight().gamePaused = false;
    fight().pShooting = false;
    fight().firstGameOver = true;

    world().time().timeScale = 1;

    fight().mapWin = false;
    doGOCoolD = false;

    // Backdrop: the story walks the four stages in turn; other fights draw one.
    const int mode = selection().mode;
    const int e = selection().chosenEnemy;
    if (mode == 1) {
        if (e >= 1 && e <= kFighterCount) ShowBackdrop(*this, ((e - 1) % 4) + 1);
    } else if (mode == 2 || mode == 3) {
        backgroundNum = world().random().Range(1, 5);
        ShowBackdrop(*this, backgroundNum);
    }

    InstantiateCharacters(selection().chosenHero, selection().chosenEnemy);
}

void GameManager::InstantiateCharacters(int iHero, int iEnemy) {
    int e = iEnemy;
    if (selection().mode == 3) {
        Random& r = world().random();
        // The first four opponents of a visit differ; later ones avoid only the first three.
        if (firstRand == 0) {
            e = r.Range(1, kEndlessDrawEnd);
            firstRand = e;
        } else if (secondRand == 0) {
            do {
                e = r.Range(1, kEndlessDrawEnd);
                secondRand = e;
            } while (e == firstRand);
        } else if (thirdRand == 0) {
            do {
                e = r.Range(1, kEndlessDrawEnd);
                thirdRand = e;
            } while (e == secondRand || e == firstRand);
        } else {
            do {
                e = r.Range(1, kEndlessDrawEnd);
                fourthRand = e;
            } while (e == firstRand || e == secondRand || e == thirdRand);
        }
    }

    fight().theEnemy = PowerRank(e);
    selection().chosenEnemy = e;
    spdlog::debug("I vars: {}-{}", iHero, e);

    // Both are created before either sets itself up, so each finds the other in its Start.
    if (FindFighter(iHero)) {
        if (PrefabPtr hero = world().LoadResource(HeroResource(iHero)))
            createdHero = world().Instantiate(*hero);
        else
            spdlog::error("no fighter template \"{}\"", HeroResource(iHero));
    }
    if (FindFighter(e)) {
        if (PrefabPtr foe = world().LoadResource(EnemyResource(e)))
            createdEnemy = world().Instantiate(*foe);
        else
            spdlog::error("no fighter template \"{}\"", EnemyResource(e));
    }
}

// --- Match loop ------------------------------------------------------------------------------

void GameManager::Update() {
    if (!player) player = world().FindRefWithTag(tags::kPlayer);

    // A phone call or a switch to another app pauses a running fight.
    if (world().input().FocusLost() && !fight().gamePaused && !fight().gameOver) PauseGame(1);

    if (fight().pLife <= 0 || fight().eLife <= 0) {
        if (!fight().gameOver) {
            // A pause taken in the very frame of the knockout gives way to the result: left
            // up, its RESTART would run a new fight under the result box.
            if (fight().gamePaused) PauseGame(0);
            fight().gameOver = true;
            StartRoutine(kGameOverWait, GameOverWait());
        }
        if (doGOCoolD) {
            ShowResult();
            doGOCoolD = false;
        }
    }

    if (doFightCountDown) FightCountDown();
    UpdateHud();
}

// Real time: the fight may already be frozen at time scale 0.
Routine GameManager::GameOverWait() {
    co_await WaitForSecondsRealtime{kResultDelay};
    doGOCoolD = true;
}

void GameManager::ShowResult() {
    if (AdsManage* ads = AdsOf(adsManager)) ads->ShowInterstitial();
    const int mode = selection().mode;
    const bool endless = mode != 1 && mode != 2;

    // A double knock-out counts as a loss.
    if (fight().pLife <= 0) {
        Show(overlayF);
        StopMusic(fightSongSourceF);
        ShowLoss(mode);
        spdlog::debug("pLife: {} eLife: {}", fight().pLife, fight().eLife);
        spdlog::debug("winner: enemy");
        return;  // a loss pays nothing and writes nothing
    }
    if (fight().eLife > 0) return;

    Show(overlayF);
    StopMusic(fightSongSourceF);
    fight().gameOver = true;
    spdlog::debug("pLife: {} eLife: {}", fight().pLife, fight().eLife);
    spdlog::debug("winner: hero");
    SavedProgress& saved = progress();
    const int award = fight().coinAward;
    if (endless) {
        ++currentWins;
        if (currentWins > saved.endlessWins) {
            saved.endlessWins = currentWins;
            saved.SetInt(kWinsKey, saved.endlessWins);
        }
    }
    saved.savedCoins += award;
    saved.SetInt(kCoinsKey, saved.savedCoins);
    if (mode == 1) {
        mapBtnNum = NextStage(selection().chosenEnemy);
        saved.SetInt(StageKey(mapBtnNum), mapBtnNum);
        spdlog::debug("M is set here: {}", mapBtnNum);
    }
    ShowWin(mode, award);
    // One transaction for the whole win, at once: a kill a moment later keeps the award.
    if (saved.Save())
        spdlog::debug("win saved: {} coins", saved.savedCoins);
    else
        spdlog::warn("the win could not be saved now; it is kept for the next save");
    // A won fight is one of the rate popup's conditions.
    if (auto* rate = world().GetSystem<RatePopupService>()) rate->RecordWin();
}

// --- Next opponent, pause and the way back to the menu ------------------------------------------

void GameManager::NextEnemy() {
    if (AdsManage* ads = AdsOf(adsManager)) ads->RequestInterstitial();
    PlayButtonSoundF();
    Hide(overlayF);
    ClearFighters();
    PlayFightSong(*this);
    RearmMatch(*this);
    doGOCoolD = false;
    Hide(eWinBox);

    backgroundNum = world().random().Range(1, 5);
    for (const ObjectRef& o :
         {background1, background2, background3, background4, ground1, ground2, ground3, ground4})
        Hide(o);
    ShowBackdrop(*this, backgroundNum);

    InstantiateCharacters(selection().chosenHero, selection().chosenEnemy);
    world().time().timeScale = 1;
}

void GameManager::LoseBoxBackToMenu() {
    PlayButtonSoundF();
    StopMusic(fightSongSourceF);
    if (selection().mode == 1) fight().mapWin = true;
    Show(loadingPanelF);
    StartRoutine(kLoadRoutine, LoadYourAsyncScene());
}

void GameManager::MapWinBackToMap() {
    PlayButtonSoundF();
    if (selection().mode == 1) fight().mapWin = true;
    Show(loadingPanelF);
    StartRoutine(kLoadRoutine, LoadYourAsyncScene());
}

void GameManager::PauseGame(int which) {
    if (fight().gameOver) return;  // no pause box over a result
    PlayButtonSoundF();
    AudioSource* enemyCharge = audioSourceEC.Get();
    if (which == 1) {
        // The pause silences the enemy's charge itself, whatever the sound switch says.
        if (enemyCharge && enemyCharge->isPlaying()) {
            enemyCharge->Stop();
            enemyPauseCharge = true;
        }
        Show(overlayF);
        Show(pauseBox);
        world().time().timeScale = 0;
        fight().gamePaused = true;
    } else {
        if (enemyPauseCharge) {
            if (enemyCharge) enemyCharge->Play();
            enemyPauseCharge = false;
        }
        Hide(overlayF);
        Hide(pauseBox);
        world().time().timeScale = 1;
        fight().gamePaused = false;
    }
}

void GameManager::TogglePause() {
    PauseGame(fight().gamePaused ? 0 : 1);
}

void GameManager::PauseRestartButton() {
    PlayButtonSoundF();
    ClearFighters();
    RearmMatch(*this);
    InstantiateCharacters(selection().chosenHero, selection().chosenEnemy);
    // The overlay takes pointer input: left up, it would leave every touch control dead.
    Hide(overlayF);
    Hide(pauseBox);
    world().time().timeScale = 1;
    fight().gamePaused = false;
}

void GameManager::PauseExitButton() {
    if (AdsManage* ads = AdsOf(adsManager)) ads->ShowInterstitial();
    PlayButtonSoundF();
    StopMusic(fightSongSourceF);
    Show(loadingPanelF);
    StartRoutine(kLoadRoutine, LoadYourAsyncScene());
}

// Everything that belongs to the fighters of the match that ends here: the fighters, their
// shots in flight and their charge loops (a pause may have put the enemy's aside).
void GameManager::ClearFighters() {
    world().Destroy(createdHero);
    world().Destroy(createdEnemy);
    DestroyShots(world());
    if (AudioSource* c = audioSourceC.Get()) c->Stop();
    if (AudioSource* c = audioSourceEC.Get()) c->Stop();
    enemyPauseCharge = false;
}

// Counts frames, not time: it must run at time scale 0 too.
Routine GameManager::LoadYourAsyncScene() {
    AsyncOperationPtr load = world().LoadSceneAsync(scenes::kMenuScene);
    while (load && !load->isDone()) {
        if (UiSlider* bar = progressBarF.Get()) bar->SetValue(load->progress() * 100);
        co_await NextFrame{};
    }
}

// --- On-screen controls of the hero ------------------------------------------------------------

// The last pressed direction walks; releasing it falls back on the other one if that is
// still held (rolling from one key to the other), else the hero stops.
void GameManager::LeftMoveButton() {
    leftHeld = true;
    fight().horizontalInput = -1;
}
void GameManager::LeftMoveButtonCancel() {
    leftHeld = false;
    fight().horizontalInput = rightHeld ? 1 : 0;
}
void GameManager::RightMoveButton() {
    rightHeld = true;
    fight().horizontalInput = 1;
}
void GameManager::RightMoveButtonCancel() {
    rightHeld = false;
    fight().horizontalInput = leftHeld ? -1 : 0;
}

namespace {
template <class Op>
void WithHero(const ObjectRef& player, Op op) {
    if (GameObject* o = player.Get())
        if (Player* p = o->GetComponent<Player>()) op(*p);
}
}  // namespace

void GameManager::TeleportPress() {
    WithHero(player, [](Player& p) { p.CallTeleport(); });
}
void GameManager::TeleportUp() {
    WithHero(player, [](Player& p) { p.StopTeleport(); });
}
void GameManager::ChargePress() {
    WithHero(player, [](Player& p) { p.CallCharge(); });
}
void GameManager::ChargeUp() {
    WithHero(player, [](Player& p) { p.StopCharge(); });
}
void GameManager::BlockPress() {
    WithHero(player, [](Player& p) { p.CallBlock(); });
}
void GameManager::BlockUp() {
    WithHero(player, [](Player& p) { p.StopBlock(); });
}
void GameManager::PunchPress() {
    WithHero(player, [](Player& p) { p.CallPunch(); });
}
void GameManager::SubAttack1Press() {
    WithHero(player, [](Player& p) { p.CallSubAttack1(); });
}
void GameManager::SubAttack2Press() {
    WithHero(player, [](Player& p) { p.CallSubAttack2(); });
}

}  // namespace ember::game
