/*
 * Handles fighter select, from picking a hero and an enemy to storing both in the shared state and
 * starting the load. playerSelect tells which side a pick changes, while previousHead and
 * currentHead let a pick undo the last head before lighting the new one. ChangeToESelect moves on
 * to the enemy side; CharBackButton steps back to the hero side or leaves the screen. A head has
 * one look at a time, so a fighter picked by both sides shows the side being picked.
 */
#include <spdlog/spdlog.h>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UiScrollView.hpp"
#include "game/ads/AdsManage.hpp"
#include "game/data/GameState.hpp"
#include "game/data/SceneObjects.hpp"
#include "game/frontend/ButtonController.hpp"
#include "game/match/GameManager.hpp"

namespace ember::game {

using namespace ui;

namespace {
// Head 1 is absent because RestHeadsOnBack gives it the hero look. Lockable heads get their look
// from LockUnlockSelectHeads on the next entry.
constexpr int kFreeHeads[] = {2, 4, 5, 7, 8, 10};
constexpr int kFirstEnemy = 10;  // the enemy the select screen offers first
}  // namespace

ButtonController::FighterObjects* ButtonController::Family(int n) {
    if (n < 1 || n > kFighterCount) return nullptr;
    return &fighterObjects[static_cast<std::size_t>(n)];
}

void ButtonController::SetHeadLook(int n, HeadLook look) {
    FighterObjects* f = Family(n);
    if (!f) return;
    ShowIf(f->plain, look == HeadLook::Plain);
    ShowIf(f->hero, look == HeadLook::Hero);
    ShowIf(f->enemy, look == HeadLook::Enemy);
    ShowIf(f->locked, look == HeadLook::Locked);
}

// --- Lock refresh -----------------------------------------------------------------------------

void ButtonController::LockUnlockSelectHeads() {
    // Locking comes first and the bought heads are opened after it, which also clears picked looks
    // left on lockable heads by an earlier visit.
    for (int n = 1; n <= kFighterCount; ++n)
        if (IsLockable(n)) SetHeadLook(n, HeadLook::Locked);
    for (int n = 1; n <= kFighterCount; ++n)
        if (IsLockable(n) && progress().HasKey(UnlockKey(n))) SetHeadLook(n, HeadLook::Plain);
}

// --- Picking ----------------------------------------------------------------------------------

void ButtonController::TurnOnHeadP(int headNum) {
    FighterObjects* f = Family(headNum);
    if (!f) return;
    SetHeadLook(headNum, HeadLook::Hero);
    Show(f->show);
}

void ButtonController::TurnOnHeadE(int headNum) {
    FighterObjects* f = Family(headNum);
    if (!f) return;
    SetHeadLook(headNum, HeadLook::Enemy);
    Show(f->showE);
}

// Also lights the new head, so currentHead must be set before the call. On the hero side, going
// from head 1 to 4 makes 1 plain, hides its portrait, sets previousHead to 4 and gives 4 the hero
// look.
void ButtonController::TurnOffHead(int headNum) {
    if (FighterObjects* f = Family(headNum)) {
        HeadLook back = HeadLook::Plain;
        // A head that the other side has picked returns to that side's look. With hero 4, moving
        // the enemy pick from 4 to 7 gives head 4 the hero look again.
        if (headNum == selectedHero && !playerSelect)
            back = HeadLook::Hero;
        else if (headNum == selectedEnemy && playerSelect && !firstSelectHero)
            back = HeadLook::Enemy;
        SetHeadLook(headNum, back);
        Hide(playerSelect ? f->show : f->showE);
    }
    previousHead = currentHead;
    if (playerSelect)
        TurnOnHeadP(currentHead);
    else
        TurnOnHeadE(currentHead);
}

void ButtonController::SelectCharacter(int character) {
    PlaySelectSound();
    currentHead = character;
    TurnOffHead(previousHead);
    if (playerSelect) {
        selectedHero = currentHead;
    } else {
        // Tells CharBackButton that currentHead holds an enemy pick.
        anEnemySelected = true;
        selectedEnemy = currentHead;
    }
}

void ButtonController::ChangeToESelect() {
    PlayButtonSound();
    firstSelectHero = false;
    playerSelect = false;
    Show(charFightButton);
    Hide(charSelectButton);
    SetText(charSelectText, "Select Enemy");
    selectedHero = currentHead;
    // Enemy 10 may be the default that no pick has lit, so its look and portrait are set here.
    // Another enemy was lit when it was picked.
    if (selectedEnemy == kFirstEnemy) {
        previousHead = kFirstEnemy;
        SetHeadLook(kFirstEnemy, HeadLook::Enemy);
        if (FighterObjects* f = Family(kFirstEnemy)) Show(f->showE);
    } else {
        previousHead = selectedEnemy;
    }
    if (selectedEnemy == selectedHero) SetHeadLook(selectedEnemy, HeadLook::Enemy);
}

void ButtonController::CharBackButton() {
    PlayButtonSound();
    if (playerSelect) {
        if (UiScrollView* list = selectScroll.Get()) list->SetNormalizedPosition(1);
        RestHeadsOnBack();
        if (selection().mode == 1) {
            Show(mapScreen);
            currentMenuState = MenuState::Story;
        } else {
            Show(mainMenuPanel);
            currentMenuState = MenuState::Main;
        }
        Hide(charSelectPanel);
    } else {
        // Runs while currentHead still holds the enemy pick; below, it returns to the hero.
        if (anEnemySelected) {
            anEnemySelected = false;
            selectedEnemy = currentHead;
        }
        playerSelect = true;
        previousHead = selectedHero;
        SetText(charSelectText, "Select Player");
        Hide(charFightButton);
        Show(charSelectButton);
    }
    currentHead = selectedHero;
    if (selectedHero == selectedEnemy) SetHeadLook(selectedHero, HeadLook::Hero);
}

void ButtonController::RestHeadsOnBack() {
    // Restores the starting picks, hero 1 and enemy 10, so the next visit does not begin with old
    // ones.
    previousHead = 1;
    currentHead = 1;
    selectedHero = 1;
    selectedEnemy = kFirstEnemy;
    SetHeadLook(1, HeadLook::Hero);
    for (int n : kFreeHeads) SetHeadLook(n, HeadLook::Plain);
    Show(charSelectButton);
    Hide(charFightButton);
    for (int n = 1; n <= kFighterCount; ++n) {
        // The loop stays within 1..kFighterCount, where Family never gives null, so the result is
        // used untested.
        FighterObjects& f = *Family(n);
        ShowIf(f.show, n == 1);
        Hide(f.showE);
    }
}

// --- The fight button ---------------------------------------------------------------------------

void ButtonController::SelectFightButton() {
    PlayButtonSound();
    if (AudioSource* song = menuSongSource.Get())
        if (song->isPlaying()) song->Stop();
    currentMenuState = MenuState::Main;
    selection().chosenHero = selectedHero;
    // In story mode chosenEnemy already holds the enemy set by OpenStorySelectScreen, and
    // selectedEnemy must not overwrite it.
    if (selection().mode != 1) selection().chosenEnemy = selectedEnemy;
    // Both ranks are taken from the chosen numbers, so these must be stored first.
    fight().theHero = PowerRank(selection().chosenHero);
    fight().theEnemy = PowerRank(selection().chosenEnemy);
    spdlog::debug("fight: selected hero {}, selected enemy {}, chosen enemy {}, current head {}",
                  selectedHero, selectedEnemy, selection().chosenEnemy, currentHead);
    if (AdsManage* ads = Ads()) ads->DestroyBanner();
    StartFightLoad();
}

}  // namespace ember::game
