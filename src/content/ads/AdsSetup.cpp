#include "content/ads/AdsSetup.hpp"

#include <memory>

#include "content/ads/HouseAds.hpp"
#include "engine/services/LocalAdNetwork.hpp"
#include "game/ads/AdsManage.hpp"

namespace content {

using namespace ember;

void InstallAds(World& world, const GameSettings& settings) {
    // The presenter goes in first, so it outlives the network that calls it.
    HouseAds& house = world.AddSystem<HouseAds>(world);
    auto network = std::make_unique<LocalAdNetwork>(settings.adStandIn);
    network->SetPresenter(&house);
    world.AddSystem<AdService>(std::move(network), settings.adUnits);
}

void EnsureAdManage(World& world) {
    if (world.FindWithTag("AdManage")) return;
    GameObject& o = world.CreateObject("AdManage");
    o.tag = "AdManage";
    o.AddComponent<game::AdsManage>();
}

}  // namespace content
