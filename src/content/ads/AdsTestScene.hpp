#pragma once

#include <string_view>

#include "engine/core/World.hpp"

namespace content {

inline constexpr std::string_view kAdsTestScene = "AdsTest";

// The ad test screen: five lines that `AdsTest` fills with the test banner's progress and
// events; the banner itself appears at the bottom once it loads.
void BuildAdsTestScene(ember::World& world);

}  // namespace content
