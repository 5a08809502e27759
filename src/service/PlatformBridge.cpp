/*
 * Reduces an outside address to an https one or refuses it, then passes the result to the current
 * World's bridge. A false result can mean a refused address, no bridge, or a failure reported by
 * the bridge.
 */
#include "service/PlatformBridge.h"

#include "engine/World.h"
#include "service/Logger.h"

namespace gv {

std::optional<std::string> PlatformBridge::SafeUri(const std::string& url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return std::nullopt;
    if (url.rfind("https://", 0) == 0 && url.size() > 8) return url;
    const std::string market = "market://details?id=";
    if (url.rfind(market, 0) == 0 && url.size() > market.size())
        return STORE_PAGE + url.substr(market.size());
    return std::nullopt;
}

bool PlatformBridge::OpenUrl(const std::string& url) {
    std::optional<std::string> uri = SafeUri(url);
    if (!uri) {
        Orvane::Logger::error("Refused to open the address \"" + url +
                              "\": only https and market addresses are opened.");
        return false;
    }
    IPlatformBridge* bridge = World::Current().Port<IPlatformBridge>();
    if (!bridge) {
        Orvane::Logger::warning("No platform bridge to open " + *uri);
        return false;
    }
    return bridge->OpenUri(*uri);
}

}  // namespace gv
