#include "service/ServiceSettings.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

#include "engine/Log.h"
#include "engine/World.h"

namespace gv {

namespace {

const char* Env(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

template <class T>
void ReadNumber(const char* name, T& out, T min) {
    const char* text = Env(name);
    if (!text) return;
    std::string_view view(text);
    T value{};
    auto [end, ec] = std::from_chars(view.data(), view.data() + view.size(), value);
    if (ec != std::errc() || end != view.data() + view.size() || value < min) {
        Log::Warning(std::string(name) + " is not a usable number (\"" + text +
                     "\"); keeping the default");
        return;
    }
    out = value;
}

}  // namespace

ServiceSettings ServiceSettings::FromEnvironment() {
    ServiceSettings s;
    if (const char* url = Env("GV_SERVICE_URL")) {
        std::string_view v(url);
        if (v.rfind("https://", 0) == 0) {
            s.baseUrl = url;
            while (!s.baseUrl.empty() && s.baseUrl.back() == '/') s.baseUrl.pop_back();
        } else {
            Log::Warning("GV_SERVICE_URL must be an https address; keeping the default");
        }
    }
    ReadNumber("GV_GAME_ID", s.gameId, -1);
    ReadNumber("GV_HTTP_CONNECT_TIMEOUT_MS", s.connectTimeoutMs, 1L);
    ReadNumber("GV_HTTP_TOTAL_TIMEOUT_MS", s.totalTimeoutMs, 1L);
    if (const char* ca = Env("GV_SERVICE_CA_FILE")) s.caFile = ca;
    if (const char* version = Env("GV_APP_VERSION")) s.appVersion = version;
    return s;
}

ServiceSettings& ServiceSettings::Current() {
    struct Holder {
        ServiceSettings settings = FromEnvironment();
    };
    return World::Current().Service<Holder>().settings;
}

}  // namespace gv
