/*
 * Turns the game's settings into ad units and network keys. Current holds one copy per World for
 * its callers, and SdkConfiguration packs that copy for IAdSdk::Initialize.
 */
#include "integration/AdSettings.h"


#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/World.h"

namespace gv {

namespace {
// Uppercase digits are refused: 32 characters containing "A" fail.
bool IsUnitId(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}
// An unset value keeps the default silently, a malformed one keeps it with a warning. The warning
// names the key but not the value.
void ReadUnit(const Settings& settings, const char* key, std::string& out) {
    std::string v = settings.Get(key);
    if (v.empty()) return;
    if (IsUnitId(v))
        out = v;
    else
        Log::Warning(std::string("The setting ") + key +
                     " is not 32 lowercase hexadecimal characters; keeping the default");
}
}  // namespace

AdSettings AdSettings::FromSettings(const Settings& settings) {
    AdSettings s;
    ReadUnit(settings, "adUnitBanner", s.bannerAdUnit);
    ReadUnit(settings, "adUnitInterstitial", s.interstitialAdUnit);
    ReadUnit(settings, "adUnitRewarded", s.rewardedVideoAdUnit);
    s.networkKey2 = settings.Get("adNetworkKey2");
    s.networkKey5 = settings.Get("adNetworkKey5");
    s.logLevel = settings.GetInt("adLogLevel", 0);
    return s;
}

AdSettings& AdSettings::Current() {
    struct Holder {
        AdSettings settings = FromSettings(Settings::Of(World::Current()));
    };
    return World::Current().Service<Holder>().settings;
}

AdSdkConfiguration AdSettings::SdkConfiguration() const {
    AdSdkConfiguration c;
    c.adUnitId = rewardedVideoAdUnit;
    c.logLevel = logLevel;
    // Networks without settings are listed too, with an empty configuration, so the list has the
    // same five entries whatever the settings hold.
    c.networks = {{"network1", {}},
                  {"network2", {{"sdkkey", networkKey2}}},
                  {"network3", {}},
                  {"network4", {}},
                  {"network5", {{"sdk_key", networkKey5}}}};
    return c;
}

}  // namespace gv
