/*
 * Passes banner and interstitial requests on to the network of the world's AdService. Awake fills
 * in the unit ids that the request methods use, so it has to run before them. An interstitial has
 * to be requested and finish loading before ShowInterstitial can show it.
 */
#include "game/ads/AdsManage.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/services/AdService.hpp"

namespace ember::game {

AdNetwork* AdsManage::Network() const {
    AdService* ads = world().GetSystem<AdService>();
    return ads ? &ads->network() : nullptr;
}

void AdsManage::Awake() {
    world().DontDestroyOnLoad(Object());
    AdNetwork* net = Network();
    if (!net) return;
    // A non-null network proves that the service exists, so these lookups need no check of their
    // own.
    if (bannerUnitId.empty()) bannerUnitId = world().GetSystem<AdService>()->units.banner;
    if (interstitialUnitId.empty())
        interstitialUnitId = world().GetSystem<AdService>()->units.interstitial;
    net->Initialize([] {});  // the result is of no use to the game
}

void AdsManage::OnDestroy() {
    DestroyBanner();
}

void AdsManage::RequestBanner() {
    AdNetwork* net = Network();
    if (!net) return;
    // A banner left over from an earlier menu visit would stay on screen for good.
    DestroyBanner();
    bannerView = net->CreateBanner(bannerUnitId, AdSize::Banner, AdPosition::Bottom);
    bannerView->LoadAd(AdRequest{});
}

void AdsManage::DestroyBanner() {
    if (bannerView) bannerView->Destroy();
}

void AdsManage::RequestInterstitial() {
    AdNetwork* net = Network();
    if (!net) return;
    // Replaces any earlier interstitial, so ShowInterstitial asks only the newest one.
    interstitial = net->CreateInterstitial(interstitialUnitId);
    interstitial->LoadAd(AdRequest{});
}

void AdsManage::ShowInterstitial() {
    if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

}  // namespace ember::game
