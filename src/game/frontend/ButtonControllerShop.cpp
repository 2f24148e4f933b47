#include "game/data/GameState.hpp"
#include "game/data/SavedProgress.hpp"
#include "game/data/SceneObjects.hpp"
#include "game/frontend/ButtonController.hpp"
#include "game/frontend/Unlocking.hpp"

namespace ember::game {

using namespace ui;

namespace {

// On the side being picked: the offered fighter's portrait goes, the previous head's returns.
void RestorePortraitAfterOffer(ButtonController& bc) {
    const bool hero = bc.playerSelect;
    if (auto* f = bc.Family(bc.buyCharNum)) Hide(hero ? f->show : f->showE);
    if (auto* f = bc.Family(bc.previousHead)) Show(hero ? f->show : f->showE);
}

void HideOfferPictures(ButtonController& bc) {
    for (int n = 1; n <= kFighterCount; ++n)
        if (IsLockable(n)) Hide(bc.Family(n)->offer);
}

void HideDialog(ButtonController& bc) {
    for (const ObjectRef* o :
         {&bc.unlockBackground, &bc.selCharUnlockPanel, &bc.selUnlockBackground,
          &bc.cantUnlockBackground, &bc.overlaySelectScrn})
        Hide(*o);
}

}  // namespace

void ButtonController::ShopButton() {
    PlayButtonSound();
    shopScreenOn = true;
    currentMenuState = MenuState::Shop;
    selection().mode = 4;
    for (int n = 1; n <= kFighterCount; ++n) {
        if (!IsLockable(n) || !progress().HasKey(UnlockKey(n))) continue;
        Show(Family(n)->unlockBtn);
        Hide(Family(n)->buyBtn);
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

void ButtonController::OpenSelectBuyScreen(int charNum) {
    PlaySelectSound();
    buyCharNum = charNum;
    // A free fighter or an index outside the roster has no price: the last one stays.
    if (const int cost = FighterCost(charNum); cost > 0) charCost = cost;
    SetText(notEnoughCostText, CoinText(charCost));
    SetText(notEnoughHaveText, CoinText(progress().savedCoins));
    Show(overlaySelectScrn);
    const bool affordable = CanAfford(progress().savedCoins, charCost);
    if (currentMenuState == MenuState::Shop) {
        if (affordable) {
            SetText(unBoxMoneyHaveText, CoinText(progress().savedCoins));
            SetText(unBoxCostText, CoinText(charCost));
            Show(unlockBackground);
        } else {
            Show(cantUnlockBackground);
        }
    } else if (affordable) {
        if (FighterObjects* f = Family(charNum); f && IsLockable(charNum)) Show(f->offer);
        SetText(selUnlockMoneyHaveText, CoinText(progress().savedCoins));
        SetText(selUnlockCostText, CoinText(charCost));
        Show(selUnlockBackground);
    } else {
        Show(cantUnlockBackground);
    }
    Show(selCharUnlockPanel);
}

void ButtonController::BuyScreenUnlockButton() {
    PlayButtonSound();
    // Only a confirm dialog offers this, so both hold there; should a control ever call it
    // otherwise, nothing is paid for a fighter that cannot be bought or cannot be afforded.
    if (!IsLockable(buyCharNum) || !CanAfford(progress().savedCoins, charCost)) {
        HideDialog(*this);
        return;
    }
    if (shopScreenOn) {
        if (FighterObjects* f = Family(buyCharNum); f && IsLockable(buyCharNum)) {
            Show(f->unlockBtn);
            Hide(f->buyBtn);
        }
    } else {
        // The bought fighter becomes the pick of the side being picked, as a tap on its head.
        currentHead = buyCharNum;
        TurnOffHead(previousHead);
        if (playerSelect) {
            selectedHero = buyCharNum;
        } else {
            anEnemySelected = true;
            selectedEnemy = buyCharNum;
        }
        HideOfferPictures(*this);
    }
    progress().savedCoins -= charCost;
    SetText(shopCoinsUIText, CoinText(progress().savedCoins));
    progress().SetInt(UnlockKey(buyCharNum), buyCharNum);
    progress().SetInt(kCoinsKey, progress().savedCoins);
    progress().Save();
    Hide(unlockBackground);
    Hide(selCharUnlockPanel);
    Hide(selUnlockBackground);
    Hide(overlaySelectScrn);
}

void ButtonController::CloseBuyScreen() {
    PlayButtonSound();
    if (!shopScreenOn) {
        RestorePortraitAfterOffer(*this);
        HideOfferPictures(*this);
    }
    Hide(unlockBackground);
    Hide(selCharUnlockPanel);
    Hide(selUnlockBackground);
    Hide(cantUnlockBackground);
    Hide(overlaySelectScrn);
}

void ButtonController::CloseNotEnoughScreen() {
    PlayButtonSound();
    if (!shopScreenOn) RestorePortraitAfterOffer(*this);
    Hide(cantUnlockBackground);
    Hide(selCharUnlockPanel);
    Hide(overlaySelectScrn);
}

}  // namespace ember::game
