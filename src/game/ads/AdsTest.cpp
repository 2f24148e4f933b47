/*
 * Requests a test banner once on Start and turns each of its callbacks into a fixed message on one
 * of the text lines. The banner is kept in a member so that OnDestroy can destroy it along with
 * the component.
 */
#include "game/ads/AdsTest.hpp"

#include "engine/core/World.hpp"
#include "engine/services/AdService.hpp"
#include "engine/ui/UiText.hpp"

namespace ember::game {

namespace {
// A reference that no longer resolves to a text is skipped, so the screen works with some of its
// lines absent.
void Write(const ComponentRef<UiText>& text, std::string value) {
    if (UiText* t = text.Get()) t->SetText(std::move(value));
}
}  // namespace

void AdsTest::Start() {
    if (AdService* ads = world().GetSystem<AdService>()) {
        ads->network().Initialize([] {});
        // Has to come before RequestBanner, which creates the banner with this id.
        if (testBannerUnitId.empty()) testBannerUnitId = ads->units.testBanner;
    }
    RequestBanner();
    Write(Text1, "Start");
}

void AdsTest::OnDestroy() {
    if (bannerView) bannerView->Destroy();
}

void AdsTest::RequestBanner() {
    // Written before the service check, so the line appears even when there is no ad service; a
    // load failure later overwrites it.
    Write(Text2, "Request Blcok");
    AdService* ads = world().GetSystem<AdService>();
    if (!ads) return;
    bannerView = ads->network().CreateBanner(testBannerUnitId, AdSize::Banner, AdPosition::Bottom);
    // The banner dies with this screen, so the handlers may hold `this`.
    bannerView->onLoaded = [this] { HandleOnAdLoaded(); };
    bannerView->onFailedToLoad = [this](const std::string& m) { HandleOnAdFailedToLoad(m); };
    bannerView->onOpening = [this] { HandleOnAdOpened(); };
    bannerView->onClosed = [this] { HandleOnAdClosed(); };
    bannerView->onLeavingApplication = [this] { HandleOnAdLeavingApplication(); };
    // Loading starts only once the handlers are attached, so an event raised early in the load
    // still finds its handler.
    bannerView->LoadAd(AdRequest{});
}

void AdsTest::HandleOnAdLoaded() {
    Write(Text1, "HandleAdLoaded event received");
}
void AdsTest::HandleOnAdFailedToLoad(const std::string& message) {
    Write(Text2, "HandleFailedToReceiveAd event received with message: " + message);
}
void AdsTest::HandleOnAdOpened() {
    Write(Text3, "HandleAdOpened event received");
}
void AdsTest::HandleOnAdClosed() {
    Write(Text4, "HandleAdClosed event received");
}
void AdsTest::HandleOnAdLeavingApplication() {
    Write(Text5, "HandleAdLeavingApplication event received");
}

}  // namespace ember::game
