#pragma once
// The platform bridge: the advertising identifier with its tracking flag, opening store and web
// addresses and the system's ads privacy page. IPlatformBridge is the port; PlatformBridge holds
// the checks every caller needs, so outside addresses reach the platform only in a safe form.

#include <optional>
#include <string>

namespace gv {

struct AdvertisingIdAnswer {
    bool hasFinished = false;
    std::string strAdid;
    bool isTrackingEnabled = false;
};

class IPlatformBridge {
  public:
    virtual ~IPlatformBridge() = default;
    // The identifier query; may report hasFinished = false while the platform is still busy.
    virtual AdvertisingIdAnswer QueryAdvertisingId() = 0;
    // Opens an https address with the system's handler (already checked).
    virtual bool OpenUri(const std::string& uri) = 0;
    virtual bool OpenAdsPrivacySettings() = 0;
    // Changes the tracking setting where the game itself holds it (desktop); false elsewhere.
    virtual bool SetTrackingEnabled(bool) { return false; }
};

class PlatformBridge {
  public:
    static inline const std::string STORE_PAGE = "https://play.google.com/store/apps/details?id=";

    // The address to hand the platform: https addresses as they are, "market://details?id=X"
    // as the store's https page; nothing for any other scheme or for spaces and control bytes.
    static std::optional<std::string> SafeUri(const std::string& url);
    // Opens the address through the port; refused addresses are logged and dropped.
    static bool OpenUrl(const std::string& url);
};

}  // namespace gv
