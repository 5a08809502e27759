#include "integration/AdSettings.h"

#include <cstdlib>

#include "engine/Log.h"
#include "engine/World.h"

namespace gv {

namespace {
bool IsUnitId(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}
void ReadUnit(const char* name, std::string& out) {
    const char* v = std::getenv(name);
    if (!v || !*v) return;
    if (IsUnitId(v))
        out = v;
    else
        Log::Warning(std::string(name) +
                     " is not 32 lowercase hexadecimal characters; keeping the default");
}
}  // namespace

AdSettings AdSettings::FromEnvironment() {
    AdSettings s;
    ReadUnit("GV_AD_UNIT_BANNER", s.bannerAdUnit);
    ReadUnit("GV_AD_UNIT_INTERSTITIAL", s.interstitialAdUnit);
    ReadUnit("GV_AD_UNIT_REWARDED", s.rewardedVideoAdUnit);
    if (const char* v = std::getenv("GV_AD_NETWORK_KEY_2")) s.networkKey2 = v;
    if (const char* v = std::getenv("GV_AD_NETWORK_KEY_5")) s.networkKey5 = v;
    if (const char* v = std::getenv("GV_AD_LOG_LEVEL")) s.logLevel = std::atoi(v);
    return s;
}

AdSettings& AdSettings::Current() {
    struct Holder {
        AdSettings settings = FromEnvironment();
    };
    return World::Current().Service<Holder>().settings;
}

AdSdkConfiguration AdSettings::SdkConfiguration() const {
    AdSdkConfiguration c;
    c.adUnitId = rewardedVideoAdUnit;
    c.logLevel = logLevel;
    c.networks = {{"network1", {}},
                  {"network2", {{"sdkkey", networkKey2}}},
                  {"network3", {}},
                  {"network4", {}},
                  {"network5", {{"sdk_key", networkKey5}}}};
    return c;
}

}  // namespace gv
