#pragma once
// AdManager: the game's only door to the advertising SDK. It starts the SDK once, keeps one
// interstitial and one rewarded video requested at all times (again after every show, close,
// expiry, and 7 s of real time after a failed load), asks the in-house pacing rule before an
// interstitial, and turns the SDK's notices into game state and analytics events.

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "integration/AdSdk.h"

namespace gv {

namespace Orvane::Event {
class OrvaneTracker;
}

class AdManager : public Component {
  public:
    static std::vector<std::string>& bannerAdUnits();
    static std::vector<std::string>& interstitialAdUnits();
    static std::vector<std::string>& rewardedVideoAdUnits();

    Orvane::Event::OrvaneTracker* tracker = nullptr;
    bool shouldShowBanner = false;
    bool hasCreatedBanner = false;
    float rewardedRefreshRate = 7;
    float interstitialRefreshRate = 7;

    // Analytics pairs (main name, sub name) for the attribution bridge.
    Event<const std::string&, const std::string&> onAnalyticsEvent;
    // A granted reward: the next interstitial opportunity is skipped by the scene flow.
    Event<> onUserWatchedRV;

    // The single instance; made on an object named "@AdManager" when none exists.
    static AdManager* Instance();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    // The data-driven Load(fields) stays reachable beside the ads' own Load().
    using Component::Load;

    void Load();
    void ShowInterstitialAd();
    // Shows the rewarded video through the SDK; the action runs when the SDK grants the reward.
    void ShowRewardedVideo(GameObject* obj, const std::function<void()>& action);
    // Fetch an interstitial / a rewarded video for the first unit.
    void RequestIS();
    void RequestRV();
    void ShowBanner();
    void HideBanner();
    void retryAfterSecondsRewarded(const std::string& adUnitID, float seconds);
    void retryAfterSecondsInterstitial(const std::string& adUnitID, float seconds);

    // Runs the handler of one SDK notice (the frame's queue goes through it).
    void HandleNotice(const AdNotice& notice);

  private:
    IAdSdk* Sdk() const;
    void RequestInterstitial(const std::string& unit);
    void RequestRewarded(const std::string& unit);
    void OnRewardGranted();
    void Send(const std::string& main, const std::string& sub);
    Sequence RetryRewarded(std::string unit, float seconds);
    Sequence RetryInterstitial(std::string unit, float seconds);
    bool started = false;
    bool claimed = false;
    std::function<void()> pendingReward;
};

}  // namespace gv
