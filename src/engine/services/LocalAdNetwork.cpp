/*
 * Turns load requests into timed entries in pending_, which Poll counts down by the real time it
 * is given before reporting results to the ads. Ads and network hold each other only weakly: an ad
 * reaches the network through a shared pointer cell that the destructor nulls, and queued
 * callbacks lock the ad before using it, so either side can go first. A loaded banner goes to the
 * presenter at once, while an interstitial waits for Show. Neither Initialize nor a load completes
 * until Poll runs.
 */
#include "engine/services/LocalAdNetwork.hpp"

#include <utility>

namespace ember {

class LocalAdNetwork::LocalBanner : public AdBanner,
                                    public std::enable_shared_from_this<LocalBanner> {
  public:
    LocalBanner(std::weak_ptr<LocalAdNetwork*> network, std::string unitId, int id)
        : network_(std::move(network)), unitId_(std::move(unitId)), id_(id) {}

    void LoadAd(const AdRequest&) override {
        LocalAdNetwork* net = Network();
        if (!net || destroyed_) return;
        // shared_from_this needs an owning shared_ptr, which make_shared in CreateBanner provides.
        // The weak copy keeps a queued load from holding a dropped banner alive; its entry still
        // runs out in pending_ and then does nothing.
        std::weak_ptr<LocalBanner> weak = shared_from_this();
        net->Schedule([weak](bool ok) {
            if (auto banner = weak.lock()) banner->Finish(ok);
        });
    }
    void Destroy() override {
        TakeDown();
        destroyed_ = true;
    }
    bool IsLoaded() const override { return loaded_; }
    const std::string& UnitId() const override { return unitId_; }

  private:
    LocalAdNetwork* Network() const {
        auto net = network_.lock();
        return net ? *net : nullptr;
    }
    // A failed reload leaves loaded_ as it was, so a banner already up stays up. failMessage is
    // read now, when the result arrives, whereas the delay and the outcome were fixed in Schedule.
    void Finish(bool ok) {
        LocalAdNetwork* net = Network();
        if (!net || destroyed_) return;
        if (!ok) {
            if (onFailedToLoad) onFailedToLoad(net->settings.failMessage);
            return;
        }
        // Reloading a loaded banner skips ShowBanner, so the presenter is not asked to show the
        // same id twice, but onLoaded still fires.
        if (!loaded_ && net->presenter_) {
            std::weak_ptr<LocalBanner> weak = shared_from_this();
            net->presenter_->ShowBanner(unitId_, id_, [weak] {
                if (auto banner = weak.lock()) banner->Open();
            });
        }
        loaded_ = true;
        if (onLoaded) onLoaded();
    }
    // A tap opens the offer full screen; closing it closes the banner's page.
    void Open() {
        LocalAdNetwork* net = Network();
        if (!net || destroyed_) return;
        if (onOpening) onOpening();
        std::weak_ptr<LocalBanner> weak = shared_from_this();
        net->ShowFullScreen(unitId_, [weak] {
            if (auto banner = weak.lock())
                if (banner->onClosed) banner->onClosed();
        });
    }
    // Does nothing for a banner that never loaded or is already down, so a second Destroy does not
    // reach the presenter.
    void TakeDown() {
        if (!loaded_) return;
        loaded_ = false;
        if (LocalAdNetwork* net = Network())
            if (net->presenter_) net->presenter_->HideBanner(id_);
    }

    std::weak_ptr<LocalAdNetwork*> network_;
    std::string unitId_;
    int id_;
    bool loaded_ = false;
    bool destroyed_ = false;
};

class LocalAdNetwork::LocalInterstitial : public AdInterstitial,
                                          public std::enable_shared_from_this<LocalInterstitial> {
  public:
    LocalInterstitial(std::weak_ptr<LocalAdNetwork*> network, std::string unitId)
        : network_(std::move(network)), unitId_(std::move(unitId)) {}

    void LoadAd(const AdRequest&) override {
        LocalAdNetwork* net = Network();
        if (!net || shown_) return;
        std::weak_ptr<LocalInterstitial> weak = shared_from_this();
        net->Schedule([weak](bool ok) {
            // An interstitial is single use. If two loads are requested and the ad is shown after
            // the first, !shown_ keeps the second result from marking it loaded again.
            if (auto ad = weak.lock()) ad->loaded_ = ok && !ad->shown_;
        });
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        LocalAdNetwork* net = Network();
        if (!net || !loaded_) return;
        loaded_ = false;
        shown_ = true;
        net->ShowFullScreen(unitId_, [] {});
    }
    const std::string& UnitId() const override { return unitId_; }

  private:
    LocalAdNetwork* Network() const {
        auto net = network_.lock();
        return net ? *net : nullptr;
    }

    std::weak_ptr<LocalAdNetwork*> network_;
    std::string unitId_;
    bool loaded_ = false;
    bool shown_ = false;
};

LocalAdNetwork::LocalAdNetwork(LocalAdSettings s)
    : settings(std::move(s)), self_(std::make_shared<LocalAdNetwork*>(this)) {}

LocalAdNetwork::~LocalAdNetwork() {
    *self_ = nullptr;
}

// An empty onDone becomes a no-op instead of being dropped: Poll sets initialized_ only when the
// list has an entry, and calling an empty std::function would throw.
void LocalAdNetwork::Initialize(std::function<void()> onDone) {
    // Like a real network, the answer comes later, on the main loop.
    initCallbacks_.push_back(onDone ? std::move(onDone) : [] {});
}

std::shared_ptr<AdBanner> LocalAdNetwork::CreateBanner(const std::string& unitId, AdSize,
                                                       AdPosition) {
    // The id ties this banner's ShowBanner to its HideBanner, so two banners of one unit stay
    // distinct. Size and position are not used.
    return std::make_shared<LocalBanner>(self_, unitId, nextAdId_++);
}

std::shared_ptr<AdInterstitial> LocalAdNetwork::CreateInterstitial(const std::string& unitId) {
    return std::make_shared<LocalInterstitial>(self_, unitId);
}

void LocalAdNetwork::Schedule(std::function<void(bool ok)> finish) {
    pending_.push_back({std::move(finish), settings.loadDelaySeconds, !settings.loadFails});
}

// Without a presenter, onClose runs before this call returns.
void LocalAdNetwork::ShowFullScreen(const std::string& unitId, std::function<void()> onClose) {
    ++fullScreenShows_;
    if (presenter_)
        presenter_->ShowFullScreen(unitId, std::move(onClose));
    else
        onClose();
}

void LocalAdNetwork::Poll(double realSeconds) {
    if (!initCallbacks_.empty()) {
        // The list is moved out first, so an Initialize called from a callback waits for the next
        // Poll. A load requested from one is already in pending_ for the loop below and is charged
        // this poll's realSeconds.
        auto callbacks = std::move(initCallbacks_);
        initCallbacks_.clear();
        initialized_ = true;
        for (auto& done : callbacks) done();
    }
    // Finish what is due first, then call out: a handler may well ask for the next load.
    std::vector<Pending> due;
    // With a delay of 0.5 and polls of 0.2, remaining goes 0.3, 0.1, -0.1 and the load is due on
    // the third. After an erase i stays put, because the next entry has moved into its place.
    for (std::size_t i = 0; i < pending_.size();) {
        pending_[i].remaining -= realSeconds;
        if (pending_[i].remaining <= 0) {
            due.push_back(std::move(pending_[i]));
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (Pending& p : due) p.finish(p.ok);
}

}  // namespace ember
