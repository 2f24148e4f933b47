#pragma once

#include <string_view>

#include "engine/core/World.hpp"

namespace content {

inline constexpr std::string_view kFightScene = "FightScene";

// The fight scene as an editor would hold it: the stage (ground, walls, camera), the four
// backdrops (all hidden; the director shows one), the director tagged "GameManage" with its
// audio sources and clips, the HUD, the on-screen controls and the hidden panels, every
// reference of the director wired. The fighters are created by the director's set-up.
void BuildFightScene(ember::World& world);

void RegisterFightScene(ember::World& world);

}  // namespace content
