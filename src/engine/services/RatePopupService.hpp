#pragma once

#include <functional>
#include <string>

#include "engine/core/Handle.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Image.hpp"

namespace ember {

// What the popup says and how it looks; the game fills in its own words and colours.
struct RatePopupLook {
    std::string title = "Enjoying the game?";
    std::string message = "A rating helps a lot. It takes a moment.";
    std::string rateLabel = "RATE";
    std::string laterLabel = "LATER";
    std::string neverLabel = "NO, THANKS";
    Color cover{0, 0, 0, 160};
    Color box{30, 36, 54, 250};
    Color titleColor{255, 212, 96, 255};
    Color textColor{255, 255, 255, 255};
    Color rateColor{214, 126, 38, 255};
    Color otherColor{58, 86, 150, 255};
};

// When the popup may appear and where "rate" leads.
struct RatePopupSettings {
    std::string url;             // the game's page; opened by the "rate" choice
    int launchesBeforeShow = 3;  // counted launches, this one included
    int winsBeforeShow = 1;      // won fights over all launches
    int launchesAfterLater = 3;  // "later" waits this many further launches
    int order = 1000;            // above every scene widget
};

// A local rate-this-app popup. It counts launches and won fights in the store under keys of
// its own, shows itself (at most once per launch) when asked and its conditions hold, and
// stops for good once the player rated or declined. "Later" only postpones it.
//
// The popup's widgets belong to the current scene, so a scene change takes it away unanswered.
class RatePopupService : public WorldSystem {
  public:
    enum class Choice { Rate, Later, Never };
    using UrlOpener = std::function<bool(const std::string& url)>;

    // Keys in the store; no game key has this prefix.
    static constexpr const char* kLaunchesKey = "ratePopupLaunches";
    static constexpr const char* kWinsKey = "ratePopupWins";
    static constexpr const char* kAnswerKey = "ratePopupAnswer";  // 1 rated, 2 declined
    static constexpr const char* kLaterKey = "ratePopupLaterAt";  // launch count at "later"

    // The store is looked up through the world's StoreService on every use; without one the
    // service counts nothing and never shows. A missing opener means SDL_OpenURL.
    RatePopupService(World& world, RatePopupSettings settings, RatePopupLook look = {},
                     UrlOpener opener = {});

    // Adds the service to the world (or returns the one there).
    static RatePopupService& Install(World& world, RatePopupSettings settings,
                                     RatePopupLook look = {}, UrlOpener opener = {});

    void RecordLaunch();  // once per program start
    void RecordWin();     // a fight the player won

    // Shows the popup if its conditions hold; true when it is up after the call.
    bool ShowRatePopup();
    bool ConditionsHold() const;
    bool IsShowing() const { return static_cast<bool>(popup_); }
    // What the buttons of the popup do; ignored while it is not showing.
    void Choose(Choice choice);

    const RatePopupSettings& settings() const { return settings_; }

  private:
    int Read(const char* key) const;
    void Write(const char* key, int value);
    void Build();

    World* world_;
    RatePopupSettings settings_;
    RatePopupLook look_;
    UrlOpener opener_;
    bool shownThisLaunch_ = false;
    ObjectRef popup_;
};

}  // namespace ember
