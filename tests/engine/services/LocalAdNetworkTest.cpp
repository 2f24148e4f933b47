/*
 * Drives a local ad network by hand, with a recording presenter in place of a real screen. Tests
 * hand seconds to Poll, so a load finishes once the polled time reaches the fixture's 0.5 delay
 * and no test waits on a real clock. Requests go from the ad object through the network to the
 * presenter, which keeps the tap and close callbacks. A test calls those to play the user, and
 * events come back through the ad's own callbacks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/LocalAdNetwork.hpp"

using namespace ember;

namespace {

// Records what the network asks to be drawn.
struct Screen : AdPresenter {
    std::vector<int> banners;
    int fullScreens = 0;
    // Only the newest callbacks are kept, so a second banner or full screen replaces those of the
    // first.
    std::function<void()> tap, close;
    void ShowBanner(const std::string&, int id, std::function<void()> onTap) override {
        banners.push_back(id);
        tap = std::move(onTap);
    }
    void HideBanner(int id) override { std::erase(banners, id); }
    void ShowFullScreen(const std::string&, std::function<void()> onClose) override {
        ++fullScreens;
        close = std::move(onClose);
    }
};

class LocalAds : public ::testing::Test {
  protected:
    // Runs after both members are built, so the pointer already leads to a live screen although it
    // is declared after net.
    LocalAds() { net.SetPresenter(&screen); }
    LocalAdNetwork net{LocalAdSettings{0.5, false, "No fill"}};
    Screen screen;
};

}  // namespace

TEST_F(LocalAds, InterstitialLoadsAfterItsDelayAndShowsOnce) {
    auto ad = net.CreateInterstitial("unit");
    ad->Show();  // not requested yet
    ad->LoadAd({});
    net.Poll(0.3);
    EXPECT_FALSE(ad->IsLoaded());
    ad->Show();  // not loaded yet: nothing
    EXPECT_EQ(screen.fullScreens, 0);

    // 0.3 + 0.25 = 0.55, just past the 0.5 delay.
    net.Poll(0.25);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    ad->Show();
    EXPECT_EQ(screen.fullScreens, 1) << "an interstitial is spent once shown";
    EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(LocalAds, FailedLoadsReportTheirMessageAndShowNothing) {
    // Changed on the live network, before any load is requested.
    net.settings.loadFails = true;
    net.settings.failMessage = "offline";
    auto banner = net.CreateBanner("b", AdSize::Banner, AdPosition::Bottom);
    std::string failure;
    bool loaded = false;
    banner->onFailedToLoad = [&](const std::string& m) { failure = m; };
    banner->onLoaded = [&] { loaded = true; };
    auto ad = net.CreateInterstitial("i");
    banner->LoadAd({});
    ad->LoadAd({});
    net.Poll(1);
    EXPECT_EQ(failure, "offline");
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(screen.banners.empty());
    EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(LocalAds, BannerAppearsOnLoadOpensOnTapAndLeavesOnDestroy) {
    auto banner = net.CreateBanner("b", AdSize::Banner, AdPosition::Bottom);
    std::vector<std::string> events;
    banner->onLoaded = [&] { events.push_back("loaded"); };
    banner->onOpening = [&] { events.push_back("opening"); };
    banner->onClosed = [&] { events.push_back("closed"); };
    banner->LoadAd({});
    net.Poll(0.5);
    ASSERT_EQ(screen.banners.size(), 1u);
    // Filled in by ShowBanner; calling it while empty would throw, hence the ASSERT on the banner
    // first.
    screen.tap();
    EXPECT_EQ(screen.fullScreens, 1);
    screen.close();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));

    banner->Destroy();
    EXPECT_TRUE(screen.banners.empty());
    banner->LoadAd({});
    net.Poll(1);
    EXPECT_TRUE(screen.banners.empty()) << "a destroyed banner does not come back";
}

TEST_F(LocalAds, InitialisationAnswersOnTheNextPollAndAdsOutliveTheNetworkSafely) {
    bool done = false;
    // The ad leaves the lambda with a load still pending while its network is destroyed there.
    auto ad = [&] {
        LocalAdNetwork shortLived;
        shortLived.Initialize([&] { done = true; });
        EXPECT_FALSE(done);
        // Zero seconds are enough: the answer waits for a poll, not for time.
        shortLived.Poll(0);
        EXPECT_TRUE(done);
        auto a = shortLived.CreateInterstitial("i");
        a->LoadAd({});
        return a;
    }();
    ad->LoadAd({});
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded());
}
