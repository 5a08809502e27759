#pragma once
// ServiceSettings: the build-supplied settings of the in-house service client. They are read from
// the game's settings (data/settings.json, each overridable by an environment variable, see
// engine/Settings.h); the defaults below apply when neither gives a value:
//   serviceUrl           GLOOMVAULT_SERVICE_URL   base URL, https only, no trailing slash
//                        ("https://127.0.0.1:8443", the reference service under tools/ run by hand)
//   gameId               GLOOMVAULT_GAME_ID       the game's id in the service (-1 disables it; 17)
//   httpConnectTimeoutMs GLOOMVAULT_HTTP_CONNECT_TIMEOUT_MS  connect time-out (10000)
//   httpTotalTimeoutMs   GLOOMVAULT_HTTP_TOTAL_TIMEOUT_MS    whole-request time-out (30000)
//   serviceCaFile        GLOOMVAULT_SERVICE_CA_FILE  extra certificate authority bundle ("" = system)
//   appVersion           GLOOMVAULT_APP_VERSION   the running app's version text ("1.0.0")
// The World holds one copy; tests set fields directly.

#include <string>

namespace gv {

class Settings;

struct ServiceSettings {
    std::string baseUrl = "https://127.0.0.1:8443";
    int gameId = 17;
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 30'000;
    std::string caFile;
    std::string appVersion = "1.0.0";
    // Bodies above this size are refused (a picture or an answer never comes near it).
    long maxBodyBytes = 4L * 1024 * 1024;

    // The defaults with the settings' values applied; bad values keep the default and are
    // logged.
    static ServiceSettings FromSettings(const Settings& settings);
    // The settings of the current World.
    static ServiceSettings& Current();
};

}  // namespace gv
