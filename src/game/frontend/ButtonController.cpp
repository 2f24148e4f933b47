/*
 * Prepares the menu, opens the versus and endless modes, switches sound and music, and loads the
 * fight scene. Start fills the progress mirrors before the music and the coin text use them. The
 * mode entries store a mode number in the shared selection, which the fighter select handlers read
 * later, and refresh the head locks before their panel shows. The load is a routine that advances
 * once per frame.
 */
#include "game/frontend/ButtonController.hpp"
#include "game/data/GameNames.hpp"
#include "game/data/GameState.hpp"

#include <spdlog/spdlog.h>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"
#include "engine/services/RatePopupService.hpp"
#include "engine/ui/UiSlider.hpp"
#include "game/ads/AdsManage.hpp"
#include "game/data/SavedProgress.hpp"
#include "game/data/SceneObjects.hpp"
#include "game/fight/Enemy.hpp"
#include "game/fight/Player.hpp"
#include "game/frontend/Unlocking.hpp"
#include "game/match/GameManager.hpp"

namespace ember::game {

using namespace ui;

namespace {
constexpr const char* kLoadRoutine = "LoadYourAsyncScene";

// Button and select sounds share one source, so the later clip replaces the earlier one.
void PlayOn(bool soundOn, const ComponentRef<AudioSource>& source, const AudioClipPtr& clip) {
    if (!soundOn) return;
    if (AudioSource* s = source.Get()) {
        s->clip = clip;
        s->Play();
    }
}

}  // namespace

// Gives null when the object or its component is absent, so callers test the result.
AdsManage* ButtonController::Ads() const {
    GameObject* o = adsManager.Get();
    return o ? o->GetComponent<AdsManage>() : nullptr;
}

// --- Start ------------------------------------------------------------------------------------

void ButtonController::Start() {
    // Must come before Ads(), which reads this reference.
    adsManager = world().FindRefWithTag(tags::kAdManage);
    if (AdsManage* ads = Ads()) ads->RequestBanner();
    if (auto* rate = world().GetSystem<RatePopupService>()) rate->ShowRatePopup();
    fight().gameOver = false;
    progress().ReadScalarsIntoMirrors();
    if (progress().musicOn)
        if (AudioSource* song = menuSongSource.Get()) song->Play();
    fight().eLife = 100;
    fight().pLife = 100;
    SetText(shopCoinsUIText, CoinText(progress().savedCoins));
    // StoryButton tests mapWin itself to stay silent, so the flag is not cleared here;
    // MapBackButton clears it.
    if (fight().mapWin) StoryButton();
}

// --- Mode entries -----------------------------------------------------------------------------

void ButtonController::VersusButton() {
    PlayButtonSound();
    progress().ReadCoins();
    shopScreenOn = false;
    currentMenuState = MenuState::Versus;
    // Story stores 1, versus 2, endless 3 and the shop 4. CharBackButton and SelectFightButton
    // single out 1.
    selection().mode = 2;
    // While this is true, TurnOffHead does not give a head the enemy look back.
    firstSelectHero = true;
    LockUnlockSelectHeads();
    // The select and fight buttons are not set here; RestHeadsOnBack has put the select button
    // back when the player last left the screen.
    Show(charSelectPanel);
    Hide(mainMenuPanel);
}

void ButtonController::ChallengeButton() {
    PlayButtonSound();
    progress().ReadCoins();
    progress().ReadWins();
    shopScreenOn = false;
    currentMenuState = MenuState::Endless;
    selection().mode = 3;
    firstSelectHero = true;
    LockUnlockSelectHeads();
    // Unlike versus, endless offers the fight button at once in place of the select button.
    Show(charFightButton);
    Hide(charSelectButton);
    Show(charSelectPanel);
    Hide(mainMenuPanel);
}

// --- Settings ---------------------------------------------------------------------------------

void ButtonController::SettingsPanelOn() {
    PlayButtonSound();
    // Refreshes the switches first, because the four buttons below are shown from them.
    progress().ReadSwitches();
    ShowIf(soundOnBtn, progress().soundOn);
    ShowIf(soundOffBtn, !progress().soundOn);
    ShowIf(musicOnBtn, progress().musicOn);
    ShowIf(musicOffBtn, !progress().musicOn);
    Show(settingsPanel);
}

void ButtonController::SettingsPanelOff() {
    PlayButtonSound();
    Hide(settingsPanel);
}

void ButtonController::SoundButton() {
    progress().soundOn = !progress().soundOn;
    ShowIf(soundOnBtn, progress().soundOn);
    ShowIf(soundOffBtn, !progress().soundOn);
    progress().SetInt(kSoundKey, EncodeSwitch(progress().soundOn));
    // After the switch, so only switching sound on is heard.
    PlayButtonSound();
    progress().Save();
}

void ButtonController::MusicButton() {
    PlayButtonSound();
    AudioSource* song = menuSongSource.Get();
    // musicOn still holds the old state here, so true means the song must stop. The flag flips
    // afterwards, before the buttons and the stored value are taken from it.
    if (progress().musicOn) {
        if (song) song->Stop();
    } else if (song) {
        song->Play();
    }
    progress().musicOn = !progress().musicOn;
    ShowIf(musicOnBtn, progress().musicOn);
    ShowIf(musicOffBtn, !progress().musicOn);
    progress().SetInt(kMusicKey, EncodeSwitch(progress().musicOn));
    progress().Save();
}

// --- Sounds -----------------------------------------------------------------------------------

void ButtonController::PlayButtonSound() {
    PlayOn(progress().soundOn, audioSource, buttonClip);
}

void ButtonController::PlaySelectSound() {
    PlayOn(progress().soundOn, audioSource, selectClip);
}

// --- Loading the fight --------------------------------------------------------------------------

void ButtonController::StartFightLoad() {
    Show(loadingPanel);
    StartRoutine(kLoadRoutine, LoadYourAsyncScene());
}

Routine ButtonController::LoadYourAsyncScene() {
    AsyncOperationPtr load = world().LoadSceneAsync(scenes::kFightScene);
    if (!load) spdlog::error("the fight scene is not registered");
    // A null load skips the loop, so the routine ends after the log line.
    while (load && !load->isDone()) {
        // Scales the progress for the bar: 0.5 sets it to 50.
        if (UiSlider* bar = progressBar.Get()) bar->SetValue(load->progress() * 100);
        co_await NextFrame{};
    }
}

}  // namespace ember::game
