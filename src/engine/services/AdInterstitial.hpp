#pragma once

#include <string>

#include "engine/services/AdRequest.hpp"

namespace ember {

// A full-screen ad of an ad network, loaded ahead and shown at a pause in the game.
class AdInterstitial {
  public:
    virtual ~AdInterstitial() = default;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows it if it has loaded; an interstitial is shown once, then it is spent.
    virtual void Show() = 0;
    virtual const std::string& UnitId() const = 0;
};

}  // namespace ember
