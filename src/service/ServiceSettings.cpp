/*
 * Builds the service settings by laying the values found in the game's settings over the struct's
 * defaults. Values are judged one at a time, so a bad one costs its own field and leaves the
 * others alone. Current keeps the result with the World, while maxBodyBytes is not read here and
 * keeps its default.
 */
#include "service/ServiceSettings.h"

#include <charconv>
#include <string_view>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/World.h"

namespace gv {

namespace {

// The whole text has to be a number: from_chars takes no leading blank or plus sign, and the end
// check turns down "30s". A number too large for T fails through ec. The bound min is itself
// allowed, so a time-out of "1" passes and "0" does not. out is written last, which is what keeps
// the default on failure.
template <class T>
void ReadNumber(const Settings& settings, const char* key, T& out, T min) {
    std::string text = settings.Get(key);
    if (text.empty()) return;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min) {
        Log::Warning(std::string("The setting ") + key + " is not a usable number (\"" + text +
                     "\"); keeping the default");
        return;
    }
    out = value;
}

}  // namespace

ServiceSettings ServiceSettings::FromSettings(const Settings& settings) {
    ServiceSettings s;
    // The prefix test is case-sensitive. Trailing slashes are stripped in a loop, so several in a
    // row go as well.
    if (std::string url = settings.Get("serviceUrl"); !url.empty()) {
        if (url.rfind("https://", 0) == 0) {
            s.baseUrl = url;
            while (!s.baseUrl.empty() && s.baseUrl.back() == '/') s.baseUrl.pop_back();
        } else {
            Log::Warning("The setting serviceUrl must be an https address; keeping the default");
        }
    }
    ReadNumber(settings, "gameId", s.gameId, -1);
    ReadNumber(settings, "httpConnectTimeoutMs", s.connectTimeoutMs, 1L);
    ReadNumber(settings, "httpTotalTimeoutMs", s.totalTimeoutMs, 1L);
    if (std::string ca = settings.Get("serviceCaFile"); !ca.empty()) s.caFile = ca;
    if (std::string version = settings.Get("appVersion"); !version.empty()) s.appVersion = version;
    return s;
}

ServiceSettings& ServiceSettings::Current() {
    // The member initializer calls FromSettings, so constructing a Holder reads the settings; a
    // bare ServiceSettings would start with the defaults alone.
    struct Holder {
        ServiceSettings settings = FromSettings(Settings::Of(World::Current()));
    };
    return World::Current().Service<Holder>().settings;
}

}  // namespace gv
