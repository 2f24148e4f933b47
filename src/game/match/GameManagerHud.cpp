#include <cmath>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/core/World.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiSlider.hpp"
#include "engine/ui/UiText.hpp"
#include "game/data/GameState.hpp"
#include "game/data/SavedProgress.hpp"
#include "game/data/SceneObjects.hpp"
#include "game/match/GameManager.hpp"

// What the director shows: the readouts of the fight, the countdown banner and the result
// boxes.

namespace ember::game {

using namespace ui;

namespace {

// Whole seconds, rounded half away from zero, the way the HUD shows a timer.
std::string WholeSeconds(float seconds) {
    return fmt::format("{}", std::lround(seconds));
}

// True, and `shown` takes the value, when the value differs from what is on screen.
template <class T>
bool Changed(std::optional<T>& shown, T value) {
    if (shown == value) return false;
    shown = value;
    return true;
}

}  // namespace

// Each readout is rewritten only when the value it shows has changed.
void GameManager::UpdateHud() {
    const FightState& f = fight();
    UiButton* button = teleportButton.Get();
    if (f.doTeleportCDown) {
        if (Changed(hudShown_.teleportSeconds, std::lround(f.teleportCoolDown)))
            SetText(teleportTimerText, fmt::format("{}", *hudShown_.teleportSeconds));
        if (button && button->interactable) {
            button->interactable = false;
            ShowTextIf(teleportTimerText, true);
        }
    } else if (button && !button->interactable) {
        button->interactable = true;
        ShowTextIf(teleportTimerText, false);
    }

    if (Changed(hudShown_.energy, f.energy)) SetText(pEnergyText, fmt::format("{}%", f.energy));
    if (Changed(hudShown_.pLife, f.pLife))
        if (UiSlider* bar = pLifeBar.Get()) bar->SetValue(f.pLife);
    if (Changed(hudShown_.eEnergy, f.eEnergy)) SetText(eEnergyText, fmt::format("{}%", f.eEnergy));
    if (Changed(hudShown_.eLife, f.eLife))
        if (UiSlider* bar = eLifeBar.Get()) bar->SetValue(f.eLife);
}

void GameManager::FightCountDown() {
    const float dt = world().time().deltaTime;
    if (!doTextDCountDown) {
        if (fightCountDown <= 0) {
            PlayHornSoundF();
            SetText(startFCText, "GO!!");
            fight().gameStart = false;
            countPlay3 = countPlay2 = countPlay1 = false;
            textDCountDown = startTextDCountDown;
            doTextDCountDown = true;
            // falls through to the display phase in this same step
        } else {
            fightCountDown -= dt;
            const float v = fightCountDown;
            if (!countPlay3) {
                PlayTickSoundF();  // the text still shows "3"
                countPlay3 = true;
            } else if (v <= 1 && !countPlay1) {
                PlayTickSoundF();
                SetText(startFCText, WholeSeconds(v));
                countPlay1 = true;
            } else if (v <= 2 && !countPlay2) {
                SetText(startFCText, WholeSeconds(v));
                PlayTickSoundF();
                countPlay2 = true;
            }
            return;
        }
    }

    if (textDCountDown <= 0) {
        ShowTextIf(startFCText, false);
        doTextDCountDown = false;
        doFightCountDown = false;
        SetText(startFCText, "3");
    } else {
        textDCountDown -= dt;
    }
}

void GameManager::ShowLoss(int mode) {
    if (mode == 1 || mode == 2) {
        ShowIf(backMapBtn, mode == 1);
        ShowIf(backMenuBtn, mode == 2);
        Show(loseBox);
    } else {
        SetText(currentWinsTextL, fmt::format("Wins in a Row: {}", currentWins));
        SetText(recordWinsTextL, fmt::format("Best Record: {}", progress().endlessWins));
        Show(eLoseBox);
    }
}

void GameManager::ShowWin(int mode, int award) {
    if (mode == 1 || mode == 2) {
        SetText(winBoxRText, fmt::format("X {}", award));
        Show(winBox);
    } else {
        SetText(currentWinsText, fmt::format("Wins in a Row: {}", currentWins));
        SetText(recordWinsText, fmt::format("Best Record: {}", progress().endlessWins));
        SetText(eWinBoxRText, fmt::format("X {}", award));
        Show(eWinBox);
    }
}

}  // namespace ember::game
