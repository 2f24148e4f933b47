#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.hpp"

namespace ember {
class AdBanner;
class AdInterstitial;
class AdNetwork;
}  // namespace ember

namespace ember::game {

// The game's one line to the ad network, on the object tagged "AdManage", which outlives scene
// changes: a banner while the menus are open, an interstitial loaded for each fight and shown
// at its end. Without an ad service in the world every call does nothing.
class AdsManage : public ember::Component {
  public:
    std::shared_ptr<ember::AdBanner> bannerView;
    std::shared_ptr<ember::AdInterstitial> interstitial;
    // Settings; empty ones take the ad service's units.
    std::string bannerUnitId, interstitialUnitId;

    void Awake() override;  // survives scene changes, initialises the network
    void OnDestroy() override;

    void RequestBanner();
    void DestroyBanner();
    void RequestInterstitial();
    void ShowInterstitial();  // only if it has loaded; never waits

  private:
    ember::AdNetwork* Network() const;
};

}  // namespace ember::game
