#pragma once

#include <string_view>

#include "engine/core/World.hpp"

namespace content {

inline constexpr std::string_view kLoadingScene = "LoadingScene";

// The first scene: the title over a dark stage, a progress bar and `LoadManage`, which loads
// the menu at once. It also makes the ad object that the menu and the fight use.
void BuildLoadingScene(ember::World& world);

}  // namespace content
