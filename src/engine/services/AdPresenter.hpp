#pragma once

#include <functional>
#include <string>

namespace ember {

// Puts the local ad network's ads on screen. The game supplies it, since what a stand-in ad
// shows (the game's own offers) is content.
class AdPresenter {
  public:
    virtual ~AdPresenter() = default;

    // Banner `adId` has loaded and appears; `onTap` opens it.
    virtual void ShowBanner(const std::string& unitId, int adId, std::function<void()> onTap) = 0;
    virtual void HideBanner(int adId) = 0;
    // A full-screen ad with a close control; `onClose` runs once, when the player closes it.
    virtual void ShowFullScreen(const std::string& unitId, std::function<void()> onClose) = 0;
};

}  // namespace ember
