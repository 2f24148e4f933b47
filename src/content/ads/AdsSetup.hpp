#pragma once

#include "content/GameSettings.hpp"
#include "engine/core/World.hpp"

namespace content {

// Puts the local ad network into the world, its ads drawn by the game's house ads.
void InstallAds(ember::World& world, const GameSettings& settings);

// The object tagged "AdManage" with the ad placement: made by whichever scene opens first and
// kept across scene changes, so there is exactly one.
void EnsureAdManage(ember::World& world);

}  // namespace content
