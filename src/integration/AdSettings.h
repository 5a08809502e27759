#pragma once
// AdSettings: the advertising settings supplied with the build, read from the game's settings
// (data/settings.json, each overridable by an environment variable, see engine/Settings.h):
// adUnitBanner, adUnitInterstitial, adUnitRewarded (32 lowercase hexadecimal characters each;
// GLOOMVAULT_AD_UNIT_BANNER ...), adNetworkKey2 and adNetworkKey5 (the two mediated networks'
// keys), adLogLevel. The defaults below are placeholders of the right form. Keys are never logged.

#include <string>

#include "integration/AdSdk.h"

namespace gv {

class Settings;

struct AdSettings {
    std::string bannerAdUnit = "0123456789abcdef0123456789abcdef";
    std::string interstitialAdUnit = "1123456789abcdef0123456789abcdef";
    std::string rewardedVideoAdUnit = "2123456789abcdef0123456789abcdef";
    std::string networkKey2;  // 60 characters when set
    std::string networkKey5;  // 86 characters when set
    int logLevel = 0;

    static AdSettings FromSettings(const Settings& settings);
    static AdSettings& Current();
    // The SDK configuration: the rewarded unit and five networks in their fixed order.
    AdSdkConfiguration SdkConfiguration() const;
};

}  // namespace gv
