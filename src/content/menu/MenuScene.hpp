#pragma once

#include <string_view>

#include "engine/core/World.hpp"

namespace content {

inline constexpr std::string_view kMenuScene = "MenuScene";

// The menu scene: main menu, settings, fighter select, shop and story map, all run by one
// ButtonController.
void BuildMenuScene(ember::World& world);
void RegisterMenuScene(ember::World& world);

}  // namespace content
