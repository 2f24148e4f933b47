#include "engine/store/Store.hpp"
#include "game/frontend/ButtonController.hpp"
#include "game/frontend/MenuObjects.hpp"

namespace ember::game {

using namespace menu;

void ButtonController::ShopButton() {
    PlayButtonSound();
    shopScreenOn = true;
    currentMenuState = MenuState::Shop;
    mode = 4;
    if (const Store* store = SavedStore()) {
        for (int n = 1; n <= kFighterCount; ++n) {
            if (!IsLockable(n) || !store->HasKey(UnlockKey(n))) continue;
            Show(Family(n)->unlockBtn);
            Hide(Family(n)->buyBtn);
        }
    }
    Show(shopPanel);
    Hide(mainMenuPanel);
}

void ButtonController::ShopBackButton() {
    PlayButtonSound();
    Show(mainMenuPanel);
    Hide(shopPanel);
    currentMenuState = MenuState::Main;
}

}  // namespace ember::game
