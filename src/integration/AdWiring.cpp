/*
 * Joins screens and ads in both directions. Screen calls enter through ScreenHooks and are
 * forwarded to the ad manager; the manager's events leave through listeners to AttributionInit and
 * BalanceManager.
 */
#include "integration/AdWiring.h"

#include "engine/World.h"
#include "generation/BalanceManager.h"
#include "integration/AdManager.h"
#include "integration/AttributionInit.h"
#include "screens/ScreenHooks.h"
#include "service/PlatformBridge.h"

namespace gv {

void InstallAdWiring(World& world, AdManager& ads) {
    ScreenHooks& hooks = ScreenHooks::Get(world);
    // Every call looks the manager up when it runs: scenes come and go, the hooks stay.
    hooks.showInterstitial = [] {
        if (AdManager* ad = AdManager::Instance()) ad->ShowInterstitialAd();
    };
    hooks.showRewardedVideo = [](GameObject* obj, std::function<void()> reward) {
        if (AdManager* ad = AdManager::Instance()) ad->ShowRewardedVideo(obj, reward);
    };
    hooks.showRewardedVideoUnit = [] {
        // With no action given, the video still counts as watched once granted, but no reward
        // callback runs.
        if (AdManager* ad = AdManager::Instance()) ad->ShowRewardedVideo(nullptr, nullptr);
    };
    hooks.loadAds = [] {
        if (AdManager* ad = AdManager::Instance()) ad->Load();
    };
    hooks.requestInterstitial = [] {
        if (AdManager* ad = AdManager::Instance()) ad->RequestIS();
    };
    hooks.requestRewardedVideo = [] {
        if (AdManager* ad = AdManager::Instance()) ad->RequestRV();
    };
    hooks.openUrl = [](const std::string& url) { PlatformBridge::OpenUrl(url); };

    ads.onAnalyticsEvent.AddListener([](const std::string& main, const std::string& sub) {
        // Unlike AdManager::Instance, this lookup creates nothing, so a pair sent before the
        // bridge exists is dropped.
        if (AttributionInit* attribution = AttributionInit::Instance())
            attribution->SendMessage_Attribution(main, sub);
    });
    // HandleNotice raises this event before it runs the pending reward action.
    ads.onUserWatchedRV.AddListener([] {
        if (BalanceManager* balance = BalanceManager::Instance()) balance->IsUserWatchedRV = true;
    });
}

}  // namespace gv
