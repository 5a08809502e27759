/*
 * Keeps the advertising id and tracking flag in the preference store and opens addresses by
 * starting a handler program. Started programs are remembered by process id, and Reap collects
 * those that have ended, before each new start and on destruction.
 */
#include "platform/desktop/DesktopBridge.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <random>

#include "engine/Log.h"
#include "engine/Ports.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserLinks.h"
#endif

extern char** environ;

namespace gv {

namespace {
// Yields 32 random hex digits with hyphens in an 8-4-4-4-12 pattern, 36 characters in all.
std::string NewAdvertisingId() {
    std::random_device rd;
    std::mt19937_64 gen(rd());
    const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
        id += hex[gen() % 16];
    }
    return id;
}
}  // namespace

DesktopBridge::DesktopBridge(IPrefs& prefs) : prefs(prefs) {
    const char* custom = std::getenv("GLOOMVAULT_URL_HANDLER");
    handler = custom && *custom ? custom : "xdg-open";
}

DesktopBridge::~DesktopBridge() {
    Reap();
}

// The id is created and saved on the first query, so later queries return the same one. Tracking
// counts as off until it has been set.
AdvertisingIdAnswer DesktopBridge::QueryAdvertisingId() {
    if (!prefs.HasKey(PREF_ADID)) {
        prefs.SetString(PREF_ADID, NewAdvertisingId());
        prefs.Save();
    }
    return {true, prefs.GetString(PREF_ADID), prefs.GetInt(PREF_TRACKING, 0) != 0};
}

bool DesktopBridge::SetTrackingEnabled(bool enabled) {
    prefs.SetInt(PREF_TRACKING, enabled ? 1 : 0);
    prefs.Save();
    return true;
}

bool DesktopBridge::OpenUri(const std::string& uri) {
#ifdef __EMSCRIPTEN__
    // In the browser the page opens it in a new tab; no program can be started there.
    return OpenInNewTab(uri);
#endif
    Reap();
    std::string program = handler;
    std::string argument = uri;
    // argv needs writable strings, hence the local copies.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Success means only that the program started, not that it opened the address.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("Could not start " + handler + " to open " + uri);
        return false;
    }
    children.push_back(pid);
    return true;
}

bool DesktopBridge::OpenAdsPrivacySettings() {
    return false;
}

void DesktopBridge::Reap() {
    std::erase_if(children, [](int pid) {
        int status = 0;
        // Zero means the child still runs, so it stays listed. Its own pid (ended) or -1 (no such
        // child) drops it.
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

}  // namespace gv
