#pragma once
// DesktopBridge: the platform bridge on a desktop. The advertising identifier and the tracking
// flag are local settings in the preference store (the player changes them on the ads privacy
// screen); addresses open through the desktop's handler program, given the address as its one
// argument, never through a shell.

#include <string>
#include <vector>

#include "service/PlatformBridge.h"

namespace gv {

class IPrefs;

class DesktopBridge : public IPlatformBridge {
  public:
    static inline const std::string PREF_TRACKING = "adsPrivacyTrackingEnabled";
    static inline const std::string PREF_ADID = "adsPrivacyAdvertisingId";

    // The handler is "xdg-open" unless GLOOMVAULT_URL_HANDLER names another program.
    explicit DesktopBridge(IPrefs& prefs);
    ~DesktopBridge() override;

    AdvertisingIdAnswer QueryAdvertisingId() override;
    bool OpenUri(const std::string& uri) override;
    // The desktop's ads privacy screen is the game's own (AdsPrivacySettings): false.
    bool OpenAdsPrivacySettings() override;
    bool SetTrackingEnabled(bool enabled) override;

  private:
    void Reap();
    IPrefs& prefs;
    std::string handler;
    std::vector<int> children;
};

}  // namespace gv
