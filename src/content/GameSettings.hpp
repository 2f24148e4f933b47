#pragma once

#include <filesystem>
#include <string>

#include "engine/services/AdService.hpp"
#include "engine/services/LocalAdNetwork.hpp"

namespace content {

// What the game's settings file (assets/settings.json) sets. Every value has a default, so a
// missing file or a missing entry is fine; the ad units default to the stand-in's test units.
struct GameSettings {
    ember::AdUnits adUnits{std::string(ember::LocalAdNetwork::kTestBannerUnit),
                           std::string(ember::LocalAdNetwork::kTestInterstitialUnit),
                           std::string(ember::LocalAdNetwork::kTestBannerUnit)};
    ember::LocalAdSettings adStandIn;
    std::string rateUrl = "https://emberduel.example.com/rate";  // the rate popup's "rate" page
};

std::filesystem::path DefaultSettingsPath();

// Reads the settings over `out`. A missing file leaves `out` as it is and is no error; a file
// that cannot be read or holds a wrong value returns false with a message, `out` untouched.
bool LoadGameSettings(const std::filesystem::path& path, GameSettings& out, std::string* error);

}  // namespace content
