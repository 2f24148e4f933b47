#include "game/frontend/ButtonController.hpp"

#include <spdlog/spdlog.h>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"
#include "engine/services/RatePopupService.hpp"
#include "engine/store/StoreService.hpp"
#include "engine/ui/UiSlider.hpp"
#include "game/ads/AdsManage.hpp"
#include "game/data/SavedProgress.hpp"
#include "game/fight/Enemy.hpp"
#include "game/fight/Player.hpp"
#include "game/frontend/MenuObjects.hpp"
#include "game/frontend/Unlocking.hpp"
#include "game/match/GameManager.hpp"

namespace ember::game {

using namespace menu;

namespace {
// Program-start values, shared by the definitions and ResetStatics() so they cannot drift apart.
constexpr int kStartMode = 3;
constexpr int kStartHero = 2;
constexpr int kStartEnemy = 1;
constexpr int kStartCoins = 0;
constexpr int kStartWins = 0;
constexpr bool kStartSound = true;
constexpr bool kStartMusic = true;

constexpr const char* kFightScene = "FightScene";
constexpr const char* kLoadRoutine = "LoadYourAsyncScene";

void ReadSwitches(const Store& store) {
    if (store.HasKey(kSoundKey)) ButtonController::soundOn = DecodeSwitch(store.GetInt(kSoundKey));
    if (store.HasKey(kMusicKey)) ButtonController::musicOn = DecodeSwitch(store.GetInt(kMusicKey));
}

void ReadInto(const Store* store, std::string_view key, int& mirror) {
    if (store && store->HasKey(key)) mirror = store->GetInt(key);
}

void PlayOn(const ComponentRef<AudioSource>& source, const AudioClipPtr& clip) {
    if (!ButtonController::soundOn) return;
    if (AudioSource* s = source.Get()) {
        s->clip = clip;
        s->Play();
    }
}

}  // namespace

int ButtonController::mode = kStartMode;
int ButtonController::chosenHero = kStartHero;
int ButtonController::chosenEnemy = kStartEnemy;
int ButtonController::savedCoins = kStartCoins;
int ButtonController::endlessWins = kStartWins;
bool ButtonController::soundOn = kStartSound;
bool ButtonController::musicOn = kStartMusic;

void ButtonController::ResetStatics() {
    mode = kStartMode;
    chosenHero = kStartHero;
    chosenEnemy = kStartEnemy;
    savedCoins = kStartCoins;
    endlessWins = kStartWins;
    soundOn = kStartSound;
    musicOn = kStartMusic;
}

AdsManage* ButtonController::Ads() const {
    GameObject* o = adsManager.Get();
    return o ? o->GetComponent<AdsManage>() : nullptr;
}

Store* ButtonController::SavedStore() const {
    auto* service = world().GetSystem<StoreService>();
    return service ? &service->store() : nullptr;
}

// --- Start ------------------------------------------------------------------------------------

void ButtonController::Start() {
    adsManager = world().FindRefWithTag("AdManage");
    if (AdsManage* ads = Ads()) ads->RequestBanner();
    if (auto* rate = world().GetSystem<RatePopupService>()) rate->ShowRatePopup();
    GameManager::gameOver = false;
    if (const Store* store = SavedStore()) ReadScalarsIntoMirrors(*store);
    if (musicOn)
        if (AudioSource* song = menuSongSource.Get()) song->Play();
    Enemy::eLife = 100;
    Player::pLife = 100;
    SetText(shopCoinsUIText, CoinText(savedCoins));
    if (GameManager::mapWin) StoryButton();
}

// --- Mode entries -----------------------------------------------------------------------------

void ButtonController::VersusButton() {
    PlayButtonSound();
    ReadInto(SavedStore(), kCoinsKey, savedCoins);
    shopScreenOn = false;
    currentMenuState = MenuState::Versus;
    mode = 2;
    firstSelectHero = true;
    LockUnlockSelectHeads();
    Show(charSelectPanel);
    Hide(mainMenuPanel);
}

void ButtonController::ChallengeButton() {
    PlayButtonSound();
    const Store* store = SavedStore();
    ReadInto(store, kCoinsKey, savedCoins);
    ReadInto(store, kWinsKey, endlessWins);
    shopScreenOn = false;
    currentMenuState = MenuState::Endless;
    mode = 3;
    firstSelectHero = true;
    LockUnlockSelectHeads();
    Show(charFightButton);
    Hide(charSelectButton);
    Show(charSelectPanel);
    Hide(mainMenuPanel);
}

// --- Settings ---------------------------------------------------------------------------------

void ButtonController::SettingsPanelOn() {
    PlayButtonSound();
    if (const Store* store = SavedStore()) ReadSwitches(*store);
    ShowIf(soundOnBtn, soundOn);
    ShowIf(soundOffBtn, !soundOn);
    ShowIf(musicOnBtn, musicOn);
    ShowIf(musicOffBtn, !musicOn);
    Show(settingsPanel);
}

void ButtonController::SettingsPanelOff() {
    PlayButtonSound();
    Hide(settingsPanel);
}

void ButtonController::SoundButton() {
    soundOn = !soundOn;
    ShowIf(soundOnBtn, soundOn);
    ShowIf(soundOffBtn, !soundOn);
    Store* store = SavedStore();
    if (store) store->SetInt(kSoundKey, EncodeSwitch(soundOn));
    // After the switch, so only switching sound on is heard.
    PlayButtonSound();
    if (store) store->Save();
}

void ButtonController::MusicButton() {
    PlayButtonSound();
    AudioSource* song = menuSongSource.Get();
    if (musicOn) {
        if (song) song->Stop();
    } else if (song) {
        song->Play();
    }
    musicOn = !musicOn;
    ShowIf(musicOnBtn, musicOn);
    ShowIf(musicOffBtn, !musicOn);
    if (Store* store = SavedStore()) {
        store->SetInt(kMusicKey, EncodeSwitch(musicOn));
        store->Save();
    }
}

// --- Sounds -----------------------------------------------------------------------------------

void ButtonController::PlayButtonSound() {
    PlayOn(audioSource, buttonClip);
}

void ButtonController::PlaySelectSound() {
    PlayOn(audioSource, selectClip);
}

// --- Loading the fight --------------------------------------------------------------------------

void ButtonController::StartFightLoad() {
    Show(loadingPanel);
    StartRoutine(kLoadRoutine, LoadYourAsyncScene());
}

Routine ButtonController::LoadYourAsyncScene() {
    AsyncOperationPtr load = world().LoadSceneAsync(kFightScene);
    if (!load) spdlog::error("the fight scene is not registered");
    while (load && !load->isDone()) {
        if (UiSlider* bar = progressBar.Get()) bar->SetValue(load->progress() * 100);
        co_await NextFrame{};
    }
}

}  // namespace ember::game
