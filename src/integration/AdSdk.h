#pragma once
// IAdSdk: the port to the advertising SDK (interstitials, rewarded videos, banners, its consent
// dialog). The SDK queues its notices; the ad manager takes them on the main loop, once a frame.

#include <string>
#include <vector>

namespace gv {

struct MediatedNetwork {
    std::string name;
    // Configuration entries (key, value), e.g. ("sdkkey", "...").
    std::vector<std::pair<std::string, std::string>> configuration;
};

struct AdSdkConfiguration {
    std::string adUnitId;
    int logLevel = 0;
    std::vector<MediatedNetwork> networks;
};

struct AdNotice {
    enum class Kind {
        SdkInitialized,
        ConsentDialogLoaded,
        RewardedVideoLoaded,
        RewardedVideoFailed,
        RewardedVideoExpired,
        RewardedVideoShown,
        RewardedVideoFailedToPlay,
        RewardedVideoReceivedReward,
        RewardedVideoClosed,
        RewardedVideoLeavingApplication,
        InterstitialLoaded,
        InterstitialFailed,
        InterstitialDismissed,
        InterstitialExpired,
        InterstitialShown,
        InterstitialClicked,
        BannerLoaded,
        BannerFailed,
        BannerClicked,
        BannerExpanded,
        BannerCollapsed,
    };
    Kind kind;
    std::string adUnitId;
    std::string error;
    std::string label;
    float amount = 0;
    float height = 0;
};

class IAdSdk {
  public:
    static constexpr double NO_LOCATION = 99999;

    virtual ~IAdSdk() = default;
    virtual void Initialize(const AdSdkConfiguration& configuration) = 0;
    virtual bool ShouldShowConsentDialog() = 0;
    virtual void LoadConsentDialog() = 0;
    virtual void ShowConsentDialog() = 0;
    virtual void LoadInterstitialPluginsForAdUnits(const std::vector<std::string>& units) = 0;
    virtual void LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>& units) = 0;
    virtual void RequestInterstitialAd(const std::string& unit, const std::string& keywords,
                                       const std::string& userDataKeywords) = 0;
    virtual void RequestRewardedVideo(const std::string& unit, const std::string& keywords,
                                      const std::string& userDataKeywords, double latitude,
                                      double longitude, const std::string& customerId) = 0;
    virtual void ShowInterstitialAd(const std::string& unit) = 0;
    virtual bool HasRewardedVideo(const std::string& unit) = 0;
    virtual void ShowRewardedVideo(const std::string& unit, const std::string& customData) = 0;
    virtual void CreateBanner(const std::string& unit) = 0;  // top centre
    virtual void ShowBanner(const std::string& unit, bool visible) = 0;
    // The notices queued since the last call, in order.
    virtual std::vector<AdNotice> TakeNotices() = 0;
};

}  // namespace gv
