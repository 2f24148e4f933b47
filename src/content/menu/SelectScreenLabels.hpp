#pragma once

#include <array>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "game/data/Roster.hpp"

namespace ember {
class UiText;
}
namespace ember::game {
class ButtonController;
}

namespace content {

class FighterArtView;

// The select screen's words that follow the picks: the enemy portrait of the picked hero is
// marked and tinted as the hero's shadow, so a mirror match reads as two fighters, and the
// enemy area says what happens to the enemy in modes where it is not picked.
class SelectScreenLabels : public ember::Component {
  public:
    ember::ComponentRef<ember::game::ButtonController> controller;
    ember::ComponentRef<ember::UiText> enemyCaption;
    // Indexed by fighter index, slot 0 unused.
    std::array<ember::ComponentRef<ember::UiText>, ember::game::kFighterCount + 1> enemyNames{};
    std::array<ember::ComponentRef<FighterArtView>, ember::game::kFighterCount + 1> enemyArt{};

    void Update() override;
};

}  // namespace content
