#pragma once

#include <memory>
#include <optional>

#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "game/data/GameComponent.hpp"
#include "game/fight/DifficultyRule.hpp"

namespace ember {
class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;
class AudioSource;
class UiText;
class UiSlider;
class UiButton;
}  // namespace ember

namespace ember::game {

// The match director of the fight scene (object tagged "GameManage"): set-up, the per-frame
// match loop with countdown and HUD, match end, pause, scene flow and every sound cue. The flow
// is in GameManager.cpp, what is shown in GameManagerHud.cpp, the sounds in GameManagerCues.cpp.
class GameManager : public GameComponent {
  public:
    using Difficulty = ember::game::Difficulty;

    // --- References set in the scene ---------------------------------------------------------
    ember::ObjectRef background1, background2, background3, background4;
    ember::ObjectRef ground1, ground2, ground3, ground4;
    ember::ComponentRef<ember::UiText> startFCText;
    ember::ComponentRef<ember::UiSlider> pLifeBar, eLifeBar;
    ember::ComponentRef<ember::UiText> pEnergyText, eEnergyText, teleportTimerText;
    ember::ComponentRef<ember::UiButton> teleportButton;
    ember::ComponentRef<ember::UiText> currentWinsText, recordWinsText, currentWinsTextL,
        recordWinsTextL, winBoxRText, eWinBoxRText;
    ember::ObjectRef winBox, eWinBox, loseBox, eLoseBox, backMenuBtn, backMapBtn, overlayF;
    ember::ObjectRef pauseBox, loadingPanelF;
    ember::ComponentRef<ember::UiSlider> progressBarF;

    ember::ComponentRef<ember::AudioSource> audioSourceF, audioSourceFCD, audioSourceFPP,
        audioSourceFEP, audioSourceFPT, audioSourceC, audioSourceEC, fightSongSourceF;
    ember::AudioClipPtr buttonClipF, countTickClipF, countHornClipF, punchClipF, smallBallClipF,
        bigBallClipF, expSmallClipF, expBigClipF, whooshClipF, chargeClipC;

    // --- Working fields ----------------------------------------------------------------------
    float startFightCountDown = 3;
    float fightCountDown = 0;
    bool doFightCountDown = true;
    float startTextDCountDown = 0.5f;
    float textDCountDown = 0;
    bool doTextDCountDown = false;
    bool countPlay3 = false, countPlay2 = false, countPlay1 = false;
    int backgroundNum = 1;
    int firstRand = 0, secondRand = 0, thirdRand = 0, fourthRand = 0;
    ember::ObjectRef createdHero, createdEnemy;
    int currentWins = 0;
    int mapBtnNum = 0;
    bool doGOCoolD = false;
    bool enemyPauseCharge = false;
    bool leftHeld = false, rightHeld = false;  // walking follows the direction still held
    ember::ObjectRef adsManager;
    ember::ObjectRef player;

    void Start() override;   // the director's set-up
    void Update() override;  // the match loop

    void InstantiateCharacters(int iHero, int iEnemy);
    void FightCountDown();
    ember::Routine GameOverWait();
    void ShowResult();  // the result step, once per fight

    void NextEnemy();
    void LoseBoxBackToMenu();
    void MapWinBackToMap();
    void PauseGame(int which);
    // Pauses a running fight, resumes a paused one (Esc, Back, the pad's Start).
    void TogglePause();
    void PauseRestartButton();
    void PauseExitButton();
    // Destroys the fighters with their shots and charge loops (restart, next opponent).
    void ClearFighters();
    ember::Routine LoadYourAsyncScene();

    // On-screen controls of the hero.
    void LeftMoveButton();
    void LeftMoveButtonCancel();
    void RightMoveButton();
    void RightMoveButtonCancel();
    void TeleportPress();
    void TeleportUp();
    void ChargePress();
    void ChargeUp();
    void BlockPress();
    void BlockUp();
    void PunchPress();
    void SubAttack1Press();
    void SubAttack2Press();

    // Sound cues: silent while sound effects are switched off.
    void PlayButtonSoundF();
    void PlayTickSoundF();
    void PlayHornSoundF();
    void PlaySmallSoundF();
    void PlayBigSoundF();
    void PlayExSmallSoundF();
    void PlayExBigSoundF();
    void PlayPunchSoundF();
    void PlaySmallSoundFE();
    void PlayBigSoundFE();
    void PlayExSmallSoundFE();
    void PlayExBigSoundFE();
    void PlayPunchSoundFE();
    void PlayTeleportSoundF();
    void PlayChargeSoundC();
    void StopChargeSoundC();
    void PlayChargeSoundEC();
    void StopChargeSoundEC();

  private:
    // What is shown (GameManagerHud.cpp).
    void UpdateHud();
    void ShowLoss(int mode);
    void ShowWin(int mode, int award);
    // The values the HUD's readouts show now; empty until first shown.
    struct HudShown {
        std::optional<long> teleportSeconds;
        std::optional<int> energy, eEnergy;
        std::optional<float> pLife, eLife;
    };
    HudShown hudShown_;
};

}  // namespace ember::game
