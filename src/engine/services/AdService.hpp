#pragma once

#include <memory>
#include <string>

#include "engine/core/World.hpp"
#include "engine/services/AdNetwork.hpp"

namespace ember {

// The ad unit identifiers a game uses.
struct AdUnits {
    std::string banner;
    std::string interstitial;
    std::string testBanner;
};

// Makes the ad network reachable from components and delivers its events once a frame, in
// real time (ads load while a fight is frozen too):
//   world().GetSystem<AdService>()->network()
class AdService : public WorldSystem {
  public:
    AdService(std::unique_ptr<AdNetwork> network, AdUnits units)
        : units(std::move(units)), network_(std::move(network)) {}

    AdNetwork& network() { return *network_; }
    const AdUnits units;

    void Animate(World& world, float) override { network_->Poll(world.time().unscaledDeltaTime); }

  private:
    std::unique_ptr<AdNetwork> network_;
};

}  // namespace ember
