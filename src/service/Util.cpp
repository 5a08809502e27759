/*
 * Gives the service its view of the device: region, orientation and a way to open store pages.
 * getRegion chooses where the locale name comes from and RegionOf does the parsing, so both
 * sources follow the same rules.
 */
#include "service/Util.h"

#include <cstdlib>

#include "engine/World.h"
#include "service/AppScreen.h"
#include "service/PlatformBridge.h"

namespace gv {

std::string EnvironmentLocale::LocaleName() const {
    // A variable that is set but empty counts as unset, so an empty LC_ALL still lets LANG decide.
    // With neither, the empty name becomes "ZZ" in RegionOf.
    for (const char* name : {"LC_ALL", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

AppScreen& AppScreen::Current() {
    return World::Current().Service<AppScreen>();
}

}  // namespace gv

namespace gv::Orvane {

std::string Util::RegionOf(const std::string& localeName) {
    // language[_REGION][.charset][@modifier]; Android style "fr-FR" too.
    std::string name = localeName.substr(0, localeName.find_first_of(".@"));
    // The charset is already cut off: "en_us.UTF-8" arrives as "en_us", yields "us" and returns
    // "US". "C" has no separator and "es-419" has no two-letter region, so both give "ZZ".
    size_t sep = name.find_first_of("_-");
    std::string region = sep == std::string::npos ? std::string() : name.substr(sep + 1);
    // Plain ASCII ranges keep the result independent of the C library's current locale.
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (region.size() != 2 || !letter(region[0]) || !letter(region[1])) return "ZZ";
    for (char& c : region)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return region;
}

std::string Util::getRegion() {
    // Works without a World too, by falling back to the environment.
    World* world = World::CurrentOrNull();
    ILocale* locale = world ? world->Port<ILocale>() : nullptr;
    return RegionOf(locale ? locale->LocaleName() : EnvironmentLocale().LocaleName());
}

int Util::getScreenOrientation() {
    const AppScreen& screen = AppScreen::Current();
    // A square screen counts as 0.
    return screen.width > screen.height ? 1 : 0;
}

void Util::goMarket(const std::string& marketUrl) {
    PlatformBridge::OpenUrl(marketUrl);
}

}  // namespace gv::Orvane
