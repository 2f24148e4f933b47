#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace ember {
class AdBanner;
class UiText;
}  // namespace ember

namespace ember::game {

// The ad test screen: loads the test banner and writes its events into five lines.
class AdsTest : public ember::Component {
  public:
    std::shared_ptr<ember::AdBanner> bannerView;
    ember::ComponentRef<ember::UiText> Text1, Text2, Text3, Text4, Text5;
    std::string testBannerUnitId;  // a setting; empty takes the ad service's test unit

    void Start() override;
    void OnDestroy() override;

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();

  private:
    void RequestBanner();
};

}  // namespace ember::game
