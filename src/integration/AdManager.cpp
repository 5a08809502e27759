/*
 * Runs advertising from the notices the SDK queues. Awake fills the unit lists and claims the
 * single instance, OnEnable initialises the SDK, and the SdkInitialized notice then triggers Load
 * for the first requests. After that Update passes each notice to HandleNotice, which requests
 * replacements, schedules retries, pays rewards and shows the banner. The SDK port is looked up on
 * each use, and without one the calls to it are skipped.
 */
#include "integration/AdManager.h"

#include "engine/ComponentFactory.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "integration/AdSettings.h"
#include "integration/AdWiring.h"
#include "persistence/SaveDataManager.h"
#include "service/CrossPromotion.h"
#include "service/event/InHouseTracker.h"

namespace gv {

namespace {
// Held as a service of the current World, not in the component, so the static accessors work
// without an AdManager instance.
struct AdUnits {
    std::vector<std::string> banner, interstitial, rewarded;
};
AdUnits& Units() {
    return World::Current().Service<AdUnits>();
}
}  // namespace

std::vector<std::string>& AdManager::bannerAdUnits() {
    return Units().banner;
}
std::vector<std::string>& AdManager::interstitialAdUnits() {
    return Units().interstitial;
}
std::vector<std::string>& AdManager::rewardedVideoAdUnits() {
    return Units().rewarded;
}

AdManager* AdManager::Instance() {
    if (AdManager* existing = InstanceOf<AdManager>()) return existing;
    GameObject& object = World::Current().CreateObject("@AdManager");
    return &object.AddComponent<AdManager>();
}

IAdSdk* AdManager::Sdk() const {
    return GetWorld().Port<IAdSdk>();
}

void AdManager::Awake() {
    const AdSettings& settings = AdSettings::Current();
    bannerAdUnits() = {settings.bannerAdUnit};
    interstitialAdUnits() = {settings.interstitialAdUnit};
    rewardedVideoAdUnits() = {settings.rewardedVideoAdUnit};
    // A duplicate leaves here with claimed still false, which keeps its OnEnable and Update idle.
    // That matters because TakeNotices hands out each notice once: a second reader would take
    // notices away from the real instance.
    if (!ClaimSingleInstance(this, true)) return;
    claimed = true;
    InstallAdWiring(GetWorld(), *this);
    tracker = GetComponent<Orvane::Event::OrvaneTracker>();
    if (!tracker) tracker = &Owner().AddComponent<Orvane::Event::OrvaneTracker>();
    RegisterMethod("Load", [this] { Load(); });
}

void AdManager::OnEnable() {
    if (!claimed || started) return;
    IAdSdk* sdk = Sdk();
    if (!sdk) {
        Log::Warning("AdManager: no advertising SDK on this platform");
        return;
    }
    // Set only once an SDK was found: enabling the object again then does not initialise twice,
    // while an enable without an SDK leaves a later one free to try.
    started = true;
    sdk->Initialize(AdSettings::Current().SdkConfiguration());
}

void AdManager::Update() {
    if (!claimed) return;
    if (IAdSdk* sdk = Sdk())
        for (const AdNotice& notice : sdk->TakeNotices()) HandleNotice(notice);
}

// Needs both unit lists to be non-empty, since front() on an empty vector is undefined. Awake puts
// one unit in each.
void AdManager::Load() {
    IAdSdk* sdk = Sdk();
    if (!sdk) return;
    sdk->LoadInterstitialPluginsForAdUnits(interstitialAdUnits());
    sdk->LoadRewardedVideoPluginsForAdUnits(rewardedVideoAdUnits());
    RequestInterstitial(interstitialAdUnits().front());
    RequestRewarded(rewardedVideoAdUnits().front());
}

void AdManager::RequestInterstitial(const std::string& unit) {
    if (IAdSdk* sdk = Sdk()) sdk->RequestInterstitialAd(unit, "", "");
}

void AdManager::RequestRewarded(const std::string& unit) {
    if (IAdSdk* sdk = Sdk())
        sdk->RequestRewardedVideo(unit, "", "", IAdSdk::NO_LOCATION, IAdSdk::NO_LOCATION, "");
}

void AdManager::Send(const std::string& main, const std::string& sub) {
    onAnalyticsEvent.Invoke(main, sub);
}

void AdManager::ShowInterstitialAd() {
    // A refusal by the pacing rule skips the events as well as the ad. The rule learns of a show
    // from the InterstitialShown notice, not from here.
    if (!Orvane::CrossPromotion::isInterstitialShowable()) return;
    if (IAdSdk* sdk = Sdk()) sdk->ShowInterstitialAd(interstitialAdUnits().front());
    Send("ads", "watchis");
    Send("ads", "watchad");
}

void AdManager::ShowRewardedVideo(GameObject*, const std::function<void()>& action) {
    Log::Debug("ShowRewardedVideo");
    // The reward is paid when the SDK reports the video watched to its end, never before: a
    // video that is closed early, fails, or is not there pays nothing.
    IAdSdk* sdk = Sdk();
    const std::string& unit = rewardedVideoAdUnits().front();
    if (!sdk || !sdk->HasRewardedVideo(unit)) {
        Log::Info("AdManager: no rewarded video is ready for " + unit);
        return;
    }
    // Stored before the show and kept as a copy, because the reward notice arrives through a later
    // Update. A second call replaces the earlier action, and an empty action is allowed: the grant
    // is then counted but nothing more runs.
    pendingReward = action;
    sdk->ShowRewardedVideo(unit, "");
}

void AdManager::RequestIS() {
    RequestInterstitial(interstitialAdUnits().front());
}

void AdManager::RequestRV() {
    RequestRewarded(rewardedVideoAdUnits().front());
}

void AdManager::ShowBanner() {
    // Recorded before anything else because creation finishes later: BannerLoaded reads this flag,
    // so a HideBanner made while the banner is loading still wins.
    shouldShowBanner = true;
    IAdSdk* sdk = Sdk();
    if (!sdk) return;
    if (hasCreatedBanner)
        sdk->ShowBanner(bannerAdUnits().front(), true);
    else
        sdk->CreateBanner(bannerAdUnits().front());
}

void AdManager::HideBanner() {
    shouldShowBanner = false;
    if (IAdSdk* sdk = Sdk(); sdk && hasCreatedBanner)
        sdk->ShowBanner(bannerAdUnits().front(), false);
}

// Takes the unit by value: the coroutine outlives the call that started it, and a reference into
// the notice would dangle after the wait.
Sequence AdManager::RetryRewarded(std::string unit, float seconds) {
    co_await RealSeconds(seconds);
    RequestRewarded(unit);
}

Sequence AdManager::RetryInterstitial(std::string unit, float seconds) {
    co_await RealSeconds(seconds);
    RequestInterstitial(unit);
}

void AdManager::retryAfterSecondsRewarded(const std::string& adUnitID, float seconds) {
    StartSequence(RetryRewarded(adUnitID, seconds));
}

void AdManager::retryAfterSecondsInterstitial(const std::string& adUnitID, float seconds) {
    StartSequence(RetryInterstitial(adUnitID, seconds));
}

void AdManager::OnRewardGranted() {
    onUserWatchedRV.Invoke();
    float& count = SaveDataManager::Data().RVWatchCount;
    count += 1;
    // The count rises by one per grant, so the step from 2 to 3 sends this event and the step from
    // 3 to 4 does not.
    if (count == 3) Send("ads", "watchrv_3times");
    Send("ads", "watchrv");
    Send("ads", "watchad");
}

void AdManager::HandleNotice(const AdNotice& n) {
    using K = AdNotice::Kind;
    auto log = [&n](const char* what) {
        Log::Debug(std::string("AdManager: ") + what + " " + n.adUnitId +
                   (n.error.empty() ? "" : " : " + n.error));
    };
    IAdSdk* sdk = Sdk();
    switch (n.kind) {
        case K::SdkInitialized:
            // The first requests wait for this notice, as Initialize only begins the start-up.
            // Consent takes two steps: it is loaded here and shown when ConsentDialogLoaded
            // arrives.
            Load();
            if (sdk && sdk->ShouldShowConsentDialog()) sdk->LoadConsentDialog();
            break;
        case K::ConsentDialogLoaded:
            if (sdk) sdk->ShowConsentDialog();
            break;
        case K::RewardedVideoLoaded:
            log("rewarded video loaded");
            break;
        case K::RewardedVideoFailed:
            log("rewarded video failed to load");
            // Waits before asking again. An immediate request would repeat failure after failure
            // without a pause while the device is offline.
            retryAfterSecondsRewarded(n.adUnitId, rewardedRefreshRate);
            break;
        case K::RewardedVideoExpired:
            log("rewarded video expired");
            RequestRewarded(n.adUnitId);
            break;
        case K::RewardedVideoShown:
            log("rewarded video shown");
            RequestRewarded(n.adUnitId);
            break;
        case K::RewardedVideoFailedToPlay:
            break;
        case K::RewardedVideoReceivedReward:
            OnRewardGranted();
            if (pendingReward) {
                // Moved out and cleared before the call, so an action that itself starts another
                // rewarded video can set a new pendingReward without losing it afterwards. The
                // explicit reset is needed because a moved-from std::function has no specified
                // content.
                std::function<void()> reward = std::move(pendingReward);
                pendingReward = nullptr;
                reward();
            }
            break;
        case K::RewardedVideoClosed:
            log("rewarded video closed");
            // If the reward notice came first, pendingReward is already empty, so this drops only
            // an unpaid action.
            pendingReward = nullptr;  // closed before its end: nothing to pay
            RequestRewarded(n.adUnitId);
            break;
        case K::RewardedVideoLeavingApplication:
            log("rewarded video leaving the application");
            break;
        case K::InterstitialLoaded:
            log("interstitial loaded");
            break;
        case K::InterstitialFailed:
            log("interstitial failed to load");
            retryAfterSecondsInterstitial(n.adUnitId, interstitialRefreshRate);
            break;
        case K::InterstitialDismissed:
            log("interstitial dismissed");
            RequestInterstitial(n.adUnitId);
            break;
        case K::InterstitialExpired:
            log("interstitial expired");
            RequestInterstitial(n.adUnitId);
            break;
        case K::InterstitialShown:
            log("interstitial shown");
            Orvane::CrossPromotion::reportShowInterstitial();
            break;
        case K::InterstitialClicked:
            log("interstitial clicked");
            break;
        case K::BannerLoaded:
            // From now on ShowBanner toggles this banner instead of creating one. The flag is
            // passed on rather than true, so a banner hidden in the meantime stays hidden.
            hasCreatedBanner = true;
            if (sdk) sdk->ShowBanner(n.adUnitId, shouldShowBanner);
            break;
        case K::BannerFailed:
        case K::BannerClicked:
        case K::BannerExpanded:
        case K::BannerCollapsed:
            break;
    }
}

GV_REGISTER_COMPONENT(AdManager);

}  // namespace gv
