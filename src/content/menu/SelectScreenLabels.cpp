/*
 * Rewrites the enemy names, portrait tints and caption from the controller's current picks at
 * every update that finds the controller, keeping no state of its own. The handles are looked up
 * again each time, and a missing one skips just the part that needs it.
 */
#include "content/menu/SelectScreenLabels.hpp"

#include <string>

#include "content/DisplayNames.hpp"
#include "content/menu/FighterArtView.hpp"
#include "engine/ui/UiText.hpp"
#include "game/data/MatchSelection.hpp"
#include "game/frontend/ButtonController.hpp"

namespace content {

using ember::game::ButtonController;

void SelectScreenLabels::Update() {
    ButtonController* bc = controller.Get();
    if (!bc) return;
    const int hero = bc->selectedHero;
    for (int n = 1; n <= ember::game::kFighterCount; ++n) {
        const bool mirror = n == hero;  // only the picked enemy's portrait is ever shown
        if (ember::UiText* name = enemyNames[static_cast<std::size_t>(n)].Get())
            name->SetText(SideName(mirror ? n : 0, n, true));
        if (FighterArtView* art = enemyArt[static_cast<std::size_t>(n)].Get()) {
            const ember::game::Rgb t = ember::game::MirrorTint(n);
            // White is written back for the others, or a portrait tinted for an earlier pick would
            // keep that tint.
            art->tint =
                mirror ? ember::Color{t.r, t.g, t.b, 255} : ember::Color{255, 255, 255, 255};
        }
    }
    if (ember::UiText* caption = enemyCaption.Get()) {
        const int mode = bc->selection().mode;
        // Modes other than 1 and 3 keep this text.
        std::string text = "Picked after SELECT";
        if (mode == 3) text = "Random opponents,\none after another";
        if (mode == 1)
            text = "Stage enemy:\n" + std::string(DisplayName(bc->selection().chosenEnemy));
        caption->SetText(std::move(text));
    }
}

}  // namespace content
