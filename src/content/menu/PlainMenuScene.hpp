#pragma once

#include "engine/core/World.hpp"

namespace content {

// A plain "MenuScene" until the real menus exist: the coin balance, one FIGHT button that
// starts the match the selection holds, and the menus' banner ad. Reads the saved progress
// into the mirrors as the menu's start does.
void BuildPlainMenuScene(ember::World& world);

void RegisterPlainMenuScene(ember::World& world);

}  // namespace content
