#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "game/data/GameComponent.hpp"
#include "game/data/Roster.hpp"

namespace ember {
class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;
class AudioSource;
class UiText;
class UiSlider;
class UiScrollView;
}  // namespace ember

namespace ember::game {

class AdsManage;

// The menu scene's controller: main menu, settings, fighter select, shop with its unlock
// dialog, story map and the fight button. Every public operation without a comment of its own
// is bound to an on-screen control of the menu scene.
//
// The source is split by screen: ButtonController.cpp (start, menu states, settings, sounds,
// loading), ButtonControllerSelect.cpp (fighter select, fight button), ButtonControllerShop.cpp
// (shop and unlock dialog), ButtonControllerMap.cpp (story map).
class ButtonController : public GameComponent {
  public:
    enum class MenuState { Main = 0, Story = 1, Versus = 2, Endless = 3, Shop = 4 };

    // =========================================================================================
    // Menu states, settings, sounds, loading                       (ButtonController.cpp)
    // =========================================================================================
    ember::ObjectRef mainMenuPanel, charSelectPanel, shopPanel, mapScreen, settingsPanel,
        loadingPanel;
    ember::ObjectRef charSelectButton, charFightButton;
    ember::ObjectRef soundOnBtn, soundOffBtn, musicOnBtn, musicOffBtn;
    ember::ComponentRef<ember::UiText> shopCoinsUIText;
    ember::ComponentRef<ember::UiSlider> progressBar;
    ember::ComponentRef<ember::AudioSource> audioSource;
    ember::AudioClipPtr buttonClip, selectClip;
    ember::ComponentRef<ember::AudioSource> menuSongSource;
    ember::ObjectRef adsManager;

    MenuState currentMenuState = MenuState::Main;
    bool shopScreenOn = true;
    bool firstSelectHero = true;

    void Start() override;

    void VersusButton();
    void ChallengeButton();  // endless mode
    void SettingsPanelOn();
    void SettingsPanelOff();
    void SoundButton();
    void MusicButton();

    void PlayButtonSound();  // front-end operations
    void PlaySelectSound();
    // Shows the loading cover and loads the fight scene behind its progress bar.
    void StartFightLoad();
    ember::Routine LoadYourAsyncScene();

    // =========================================================================================
    // Fighter select and the fight button                    (ButtonControllerSelect.cpp)
    // =========================================================================================

    // The scene objects that belong to one fighter; the lockable ones also have a locked look,
    // a shop row's buy button and bought marker, and an offer picture.
    struct FighterObjects {
        ember::ObjectRef plain;      // head look: selectable, picked by neither side
        ember::ObjectRef hero;       // head look: the picked hero (<stem>G)
        ember::ObjectRef enemy;      // head look: the picked enemy (<stem>R)
        ember::ObjectRef locked;     // head look: not bought (<stem>L)
        ember::ObjectRef show;       // hero portrait
        ember::ObjectRef showE;      // enemy portrait
        ember::ObjectRef buyBtn;     // shop row
        ember::ObjectRef unlockBtn;  // shop row, bought
        ember::ObjectRef offer;      // offer picture of the unlock dialog (<stem>U)
    };
    // Indexed by fighter index; slot 0 is unused.
    std::array<FighterObjects, kFighterCount + 1> fighterObjects{};
    // The objects of fighter n, nullptr outside 1..47.
    FighterObjects* Family(int n);

    ember::ComponentRef<ember::UiText> charSelectText;
    ember::ComponentRef<ember::UiScrollView> selectScroll;

    bool playerSelect = true;
    int currentHead = 1;
    int previousHead = 1;
    int selectedHero = 1;
    int selectedEnemy = 10;
    bool anEnemySelected = false;

    void SelectCharacter(int character);
    void ChangeToESelect();
    void CharBackButton();
    void LockUnlockSelectHeads();  // the versus and endless buttons, a story stage
    void RestHeadsOnBack();        // CharBackButton
    void TurnOffHead(int headNum);
    void TurnOnHeadP(int headNum);
    void TurnOnHeadE(int headNum);

    void SelectFightButton();  // every mode

    enum class HeadLook { Plain, Hero, Enemy, Locked };
    // Shows one look of head n and hides its others; nothing outside 1..47.
    void SetHeadLook(int n, HeadLook look);

    // =========================================================================================
    // Shop and unlock dialog                                    (ButtonControllerShop.cpp)
    // =========================================================================================
    ember::ObjectRef overlaySelectScrn, selCharUnlockPanel;
    ember::ObjectRef unlockBackground, selUnlockBackground, cantUnlockBackground;
    ember::ComponentRef<ember::UiText> unBoxMoneyHaveText, unBoxCostText;
    ember::ComponentRef<ember::UiText> selUnlockMoneyHaveText, selUnlockCostText;
    ember::ComponentRef<ember::UiText> notEnoughHaveText, notEnoughCostText;

    int buyCharNum = 0;
    int charCost = 100;

    void ShopButton();
    void ShopBackButton();
    void OpenSelectBuyScreen(int charNum);
    void BuyScreenUnlockButton();
    void CloseBuyScreen();
    void CloseNotEnoughScreen();

    // =========================================================================================
    // Story map                                                  (ButtonControllerMap.cpp)
    // =========================================================================================
    static constexpr int kStageCount = 47;
    // Indexed by stage number; stage 1 has no pair, so slots 0 and 1 are unused.
    std::array<ember::ObjectRef, kStageCount + 1> mapOnBtn{}, mapOffBtn{};

    void StoryButton();  // also the menu's start after a story fight
    void OpenStorySelectScreen(int enemyNum);
    void MapBackButton();

  private:
    AdsManage* Ads() const;
};

}  // namespace ember::game
