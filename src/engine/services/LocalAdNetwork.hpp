#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/AdNetwork.hpp"
#include "engine/services/AdPresenter.hpp"

namespace ember {

// How the local stand-in behaves, so every path of the game can be seen without a network.
struct LocalAdSettings {
    double loadDelaySeconds = 0.5;  // real seconds from a load request to its result
    bool loadFails = false;         // every load fails with failMessage
    std::string failMessage = "No fill";
};

// An ad network that never leaves the machine: loads finish after a set delay of real time (or
// fail), and the ads it shows are whatever the presenter draws. Its published test units are
// below; any other unit id behaves the same.
class LocalAdNetwork : public AdNetwork {
  public:
    static constexpr std::string_view kTestBannerUnit = "local-test-banner";
    static constexpr std::string_view kTestInterstitialUnit = "local-test-interstitial";

    explicit LocalAdNetwork(LocalAdSettings settings = {});
    ~LocalAdNetwork() override;
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    LocalAdSettings settings;  // read at each load request
    // Not owned; may be null (ads then load and show without drawing anything).
    void SetPresenter(AdPresenter* presenter) { presenter_ = presenter; }

    void Initialize(std::function<void()> onDone) override;
    std::shared_ptr<AdBanner> CreateBanner(const std::string& unitId, AdSize size,
                                           AdPosition position) override;
    std::shared_ptr<AdInterstitial> CreateInterstitial(const std::string& unitId) override;
    void Poll(double realSeconds) override;

    bool Initialized() const { return initialized_; }
    int PendingLoads() const { return static_cast<int>(pending_.size()); }
    int FullScreenShows() const { return fullScreenShows_; }

  private:
    class LocalBanner;
    class LocalInterstitial;
    struct Pending {
        std::function<void(bool ok)> finish;  // holds the ad weakly
        double remaining;
        bool ok;
    };

    void Schedule(std::function<void(bool ok)> finish);
    void ShowFullScreen(const std::string& unitId, std::function<void()> onClose);

    AdPresenter* presenter_ = nullptr;
    std::vector<std::function<void()>> initCallbacks_;
    bool initialized_ = false;
    std::vector<Pending> pending_;
    int nextAdId_ = 1;
    int fullScreenShows_ = 0;
    std::shared_ptr<LocalAdNetwork*> self_;  // ads see it empty once the network is gone
};

}  // namespace ember
