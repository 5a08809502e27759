#pragma once
// AdSettings: the advertising settings supplied with the build. Defaults are placeholders of the
// right form; environment variables override them: GV_AD_UNIT_BANNER, GV_AD_UNIT_INTERSTITIAL,
// GV_AD_UNIT_REWARDED (32 lowercase hexadecimal characters each), GV_AD_NETWORK_KEY_2 and
// GV_AD_NETWORK_KEY_5 (the two mediated networks' keys), GV_AD_LOG_LEVEL. Keys are never logged.

#include <string>

#include "integration/AdSdk.h"

namespace gv {

struct AdSettings {
    std::string bannerAdUnit = "0123456789abcdef0123456789abcdef";
    std::string interstitialAdUnit = "1123456789abcdef0123456789abcdef";
    std::string rewardedVideoAdUnit = "2123456789abcdef0123456789abcdef";
    std::string networkKey2;  // 60 characters when set
    std::string networkKey5;  // 86 characters when set
    int logLevel = 0;

    static AdSettings FromEnvironment();
    static AdSettings& Current();
    // The SDK configuration: the rewarded unit and five networks in their fixed order.
    AdSdkConfiguration SdkConfiguration() const;
};

}  // namespace gv
