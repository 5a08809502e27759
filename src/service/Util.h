#pragma once
// Util: the region and platform helpers, the screen orientation and opening store pages. The
// region comes from the locale port (the process locale on desktop).

#include <string>

namespace gv {

// The device locale, as the platform reports it ("de_DE.UTF-8", "fr-FR", "C", ...).
class ILocale {
  public:
    virtual ~ILocale() = default;
    virtual std::string LocaleName() const = 0;
};

// The process locale: LC_ALL, then LANG.
class EnvironmentLocale : public ILocale {
  public:
    std::string LocaleName() const override;
};

}  // namespace gv

namespace gv::Orvane {

class Util {
  public:
    // The two-letter region of the locale, upper-cased; "ZZ" when there is none.
    static std::string getRegion();
    // The region part of a locale name ("de_DE.UTF-8" -> "DE"); "ZZ" when not two letters.
    static std::string RegionOf(const std::string& localeName);
    static std::string getPlatform() { return "android"; }
    // 1 for landscape screens, 0 otherwise.
    static int getScreenOrientation();
    // Opens a store or web address (https and market only) through the platform.
    static void goMarket(const std::string& marketUrl);
};

}  // namespace gv::Orvane
