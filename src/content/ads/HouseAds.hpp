#pragma once

#include <functional>
#include <string>

#include "engine/core/Handle.hpp"
#include "engine/core/World.hpp"
#include "engine/services/AdPresenter.hpp"

namespace content {

// What the local ad network shows: the game's own offers. The banner is a strip at the bottom
// of the screen with a fighter from the shop; the full-screen ad shows one large with its
// price and a close control. Both live on an object that survives scene changes and draw over
// everything else.
class HouseAds : public ember::WorldSystem, public ember::AdPresenter {
  public:
    explicit HouseAds(ember::World& world) : world_(world) {}

    static constexpr int kBannerOrder = 900;
    static constexpr int kFullScreenOrder = 1000;

    void ShowBanner(const std::string& unitId, int adId, std::function<void()> onTap) override;
    void HideBanner(int adId) override;
    void ShowFullScreen(const std::string& unitId, std::function<void()> onClose) override;

    // The close control of the full-screen ad, as a tap on it does.
    void CloseFullScreen();
    bool BannerShown() const;
    bool FullScreenShown() const;
    int OfferedFighter() const { return offered_; }

  private:
    ember::GameObject& Layer();
    int NextOffer();  // lockable fighters in turn, so no ad takes from the fight's dice
    void BuildBanner(int fighter, std::function<void()> onTap);
    void BuildFullScreen(int fighter);

    ember::World& world_;
    ember::ObjectRef layer_, banner_, fullScreen_;
    int bannerAd_ = 0;
    int offered_ = 0;
    int offerCursor_ = 0;
    std::function<void()> onClose_;
};

}  // namespace content
