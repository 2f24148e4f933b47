/*
 * Runs the game's ad object against the local ad network, from request through load and display to
 * closing. Time passes only when a test steps the world, so each test picks a moment before or
 * after the half-second load and then looks at the result. What is on screen is read from
 * HouseAds, how often a full-screen ad was shown from the network, and event messages from the
 * test screen's text lines.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/ads/AdsSetup.hpp"
#include "content/ads/AdsTestScene.hpp"
#include "content/ads/HouseAds.hpp"
#include "engine/EngineServices.hpp"
#include "engine/core/World.hpp"
#include "engine/services/AdService.hpp"
#include "engine/services/LocalAdNetwork.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/UiText.hpp"
#include "game/ads/AdsManage.hpp"
#include "game/ads/AdsTest.hpp"

using namespace ember;
using namespace ember::game;

namespace {

// A world with the local ad network (loads take half a real second) and two plain scenes that
// make the ad object the way the game's scenes do.
class AdPlacement : public ::testing::Test {
  protected:
    // The 0.5 second delay sets the waits used below: 0.2 seconds falls before a load is done, 0.6
    // or more falls after it.
    AdPlacement() {
        InstallEngineServices(world, AudioBackendKind::Null);
        content::GameSettings settings;
        settings.adStandIn.loadDelaySeconds = 0.5;
        content::InstallAds(world, settings);
        for (const char* name : {"One", "Two"})
            world.RegisterScene(name, [](World& w) { content::EnsureAdManage(w); });
        world.RegisterScene(std::string(content::kAdsTestScene), content::BuildAdsTestScene);
    }
    // Steps whole frames until the summed time reaches s, so 0.6 is about 36 frames. Float
    // rounding can shift the count by one, which the 0.1 second margin over the load delay
    // absorbs.
    void Seconds(float s) {
        for (float t = 0; t < s; t += 1.0f / 60) world.Step(1.0f / 60);
    }
    AdsManage& Ads() { return *world.FindWithTag("AdManage")->GetComponent<AdsManage>(); }
    content::HouseAds& House() { return *world.GetSystem<content::HouseAds>(); }
    // The cast is unchecked and relies on InstallAds having set up the local network in the
    // constructor.
    LocalAdNetwork& Net() {
        return static_cast<LocalAdNetwork&>(world.GetSystem<AdService>()->network());
    }
    std::string Line(int i) {
        return world.Find("Text" + std::to_string(i))->GetComponent<UiText>()->text;
    }

    World world{1};
};

}  // namespace

TEST_F(AdPlacement, OneAdObjectServesEveryScene) {
    ASSERT_TRUE(world.LoadScene("One"));
    const ObjectRef first = world.FindRefWithTag("AdManage");
    ASSERT_TRUE(first);
    ASSERT_TRUE(world.LoadScene("Two"));
    EXPECT_EQ(world.FindRefWithTag("AdManage"), first);
    int tagged = 0;
    // Counts every tagged object, because a lookup by tag returns a single one and would not
    // reveal a duplicate made by the second scene.
    for (GameObject* o : world.Objects()) tagged += o->tag == "AdManage" ? 1 : 0;
    EXPECT_EQ(tagged, 1);
    Seconds(0.1f);
    EXPECT_TRUE(Net().Initialized());
}

// The fight asks at its start and shows at its end: too early, nothing; once loaded, the
// offer covers the screen (also while the game stands at time scale 0) until closed.
TEST_F(AdPlacement, InterstitialShowsOnlyOnceLoadedAndClosesOnItsControl) {
    ASSERT_TRUE(world.LoadScene("One"));
    Ads().RequestInterstitial();
    // With scaled time stopped, the load must still finish during the 0.6 seconds stepped further
    // down, so the delay may not depend on the time scale.
    world.time().timeScale = 0;
    Seconds(0.2f);
    Ads().ShowInterstitial();
    EXPECT_FALSE(House().FullScreenShown()) << "not loaded yet";
    EXPECT_EQ(Net().FullScreenShows(), 0);

    Ads().RequestInterstitial();  // the next fight's request replaces the spent one
    Seconds(0.6f);
    Ads().ShowInterstitial();
    ASSERT_TRUE(House().FullScreenShown());
    EXPECT_EQ(Net().FullScreenShows(), 1);
    ASSERT_TRUE(world.LoadScene("Two"));
    EXPECT_TRUE(House().FullScreenShown()) << "the ad stays over a scene change";

    UiButton* close = world.Find("AdClose")->GetComponent<UiButton>();
    auto& ui = *world.GetSystem<UiSystem>();
    // Closing goes through a real press and release on the button, so its placement and its click
    // handler are both exercised.
    ui.PointerDown(0, close->ScreenRect().Center());
    ui.PointerUp(0, close->ScreenRect().Center());
    EXPECT_FALSE(House().FullScreenShown());
    Ads().ShowInterstitial();
    EXPECT_EQ(Net().FullScreenShows(), 1) << "shown once per load";
}

TEST_F(AdPlacement, OneBannerAtATimeUntilDestroyed) {
    ASSERT_TRUE(world.LoadScene("One"));
    Ads().RequestBanner();
    Seconds(0.6f);
    EXPECT_TRUE(House().BannerShown());
    Ads().RequestBanner();  // a second menu visit
    Seconds(0.6f);
    int strips = 0;
    // A strip already marked for destruction can still be in the object list, so it is left out of
    // the count.
    for (GameObject* o : world.Objects())
        strips += o->name == "AdBanner" && !o->IsBeingDestroyed() ? 1 : 0;
    EXPECT_EQ(strips, 1);
    Ads().DestroyBanner();
    Seconds(0.1f);
    EXPECT_FALSE(House().BannerShown());
}

TEST_F(AdPlacement, TestScreenWritesTheBannersEvents) {
    ASSERT_TRUE(world.LoadScene(content::kAdsTestScene));
    world.Step(1.0f / 60);
    EXPECT_EQ(Line(1), "Start");
    EXPECT_EQ(Line(2), "Request Blcok");
    Seconds(0.6f);
    EXPECT_EQ(Line(1), "HandleAdLoaded event received");

    AdsTest& test = *world.Find("AdsTest")->GetComponent<AdsTest>();
    // The callbacks are called directly, which tests the wiring from each event to its own text
    // line without needing the network to produce the events.
    test.bannerView->onOpening();
    test.bannerView->onClosed();
    test.bannerView->onLeavingApplication();
    EXPECT_EQ(Line(3), "HandleAdOpened event received");
    EXPECT_EQ(Line(4), "HandleAdClosed event received");
    EXPECT_EQ(Line(5), "HandleAdLeavingApplication event received");
}

TEST_F(AdPlacement, TestScreenShowsAFailedLoadAndKeepsStart) {
    Net().settings.loadFails = true;
    Net().settings.failMessage = "No fill";
    ASSERT_TRUE(world.LoadScene(content::kAdsTestScene));
    Seconds(0.7f);
    EXPECT_EQ(Line(1), "Start");
    EXPECT_EQ(Line(2), "HandleFailedToReceiveAd event received with message: No fill");
    EXPECT_FALSE(House().BannerShown());
}
