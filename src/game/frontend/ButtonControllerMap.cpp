/*
 * Opens the story map, takes a stage's enemy on to fighter select and leads back to the main menu.
 * The enemy goes into the shared selection here, and the fight button later leaves it alone
 * because StoryButton has set mode to 1.
 */
#include <spdlog/spdlog.h>

#include "game/data/GameState.hpp"
#include "game/data/SavedProgress.hpp"
#include "game/data/SceneObjects.hpp"
#include "game/frontend/ButtonController.hpp"
#include "game/match/GameManager.hpp"

namespace ember::game {

using namespace ui;

void ButtonController::StoryButton() {
    // Reopening the map after a story fight is silent.
    if (!fight().mapWin) PlayButtonSound();
    progress().ReadCoins();
    shopScreenOn = false;
    currentMenuState = MenuState::Story;
    selection().mode = 1;
    firstSelectHero = true;
    for (int n = 2; n <= kStageCount; ++n) {
        // A stage is open as soon as its key exists; the value stored under it is not looked at.
        const bool open = progress().HasKey(StageKey(n));
        if (open && n == 2) spdlog::debug("M2 Set");
        ShowIf(mapOnBtn[static_cast<std::size_t>(n)], open);
        ShowIf(mapOffBtn[static_cast<std::size_t>(n)], !open);
    }
    Show(mapScreen);
    Hide(mainMenuPanel);
}

void ButtonController::OpenStorySelectScreen(int enemyNum) {
    PlayButtonSound();
    firstSelectHero = true;
    LockUnlockSelectHeads();
    selection().chosenEnemy = enemyNum;
    Show(charFightButton);
    Hide(charSelectButton);
    Show(charSelectPanel);
    Hide(mapScreen);
}

void ButtonController::MapBackButton() {
    PlayButtonSound();
    Show(mainMenuPanel);
    Hide(mapScreen);
    currentMenuState = MenuState::Main;
    // Cleared so that the next StoryButton is heard again.
    fight().mapWin = false;
}

}  // namespace ember::game
