/*
 * Reads one stored on or off choice, flips and saves it, and repaints the button on its own object
 * to match; key must be set before Start.
 */
#include "content/menu/ImpactSwitch.hpp"

#include "content/menu/MenuWidgets.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/UiButton.hpp"
#include "game/data/GameState.hpp"

namespace content {

using namespace ember;

bool ImpactSwitch::On() const {
    const auto& progress = game::GameState::Of(world()).progress;
    return !progress.HasKey(key) || progress.GetInt(key) != 0;
}

void ImpactSwitch::Flip() {
    auto& progress = game::GameState::Of(world()).progress;
    // With nothing stored the switch reads as on, so the first flip writes 0.
    progress.SetInt(key, On() ? 0 : 1);
    progress.Save();
    Show();
}

void ImpactSwitch::Show() {
    if (auto* b = gameObject().GetComponent<UiButton>()) {
        const bool on = On();
        b->label = on ? "ON" : "OFF";
        b->SetBaseColor(on ? menu_ui::kGreen : Color{86, 90, 104, 255});
    }
}

}  // namespace content
