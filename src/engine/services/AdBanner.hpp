#pragma once

#include <functional>
#include <string>

#include "engine/services/AdRequest.hpp"

namespace ember {

// A banner of an ad network. The network shows it by itself once it has loaded; events arrive
// on the main loop, from the network's Poll.
class AdBanner {
  public:
    virtual ~AdBanner() = default;

    std::function<void()> onLoaded;
    std::function<void(const std::string& message)> onFailedToLoad;
    std::function<void()> onOpening;  // the player tapped it and its page opens
    std::function<void()> onClosed;   // that page was closed again
    std::function<void()> onLeavingApplication;

    virtual void LoadAd(const AdRequest& request) = 0;
    // Takes the banner off the screen for good; further loads do nothing.
    virtual void Destroy() = 0;
    virtual bool IsLoaded() const = 0;
    virtual const std::string& UnitId() const = 0;
};

}  // namespace ember
