#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/services/AdBanner.hpp"
#include "engine/services/AdInterstitial.hpp"

namespace ember {

// The ad network as the game sees it. Everything happens on the main loop: Poll delivers
// finished loads and their events, once per frame (AdService calls it).
class AdNetwork {
  public:
    virtual ~AdNetwork() = default;

    virtual void Initialize(std::function<void()> onDone) = 0;
    virtual std::shared_ptr<AdBanner> CreateBanner(const std::string& unitId, AdSize size,
                                                   AdPosition position) = 0;
    virtual std::shared_ptr<AdInterstitial> CreateInterstitial(const std::string& unitId) = 0;
    virtual void Poll(double realSeconds) = 0;
};

}  // namespace ember
