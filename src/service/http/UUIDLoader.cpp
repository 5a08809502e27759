/*
 * Obtains the install's UUID from the service and keeps it both in memory and in the preferences.
 * Later requests read the in-memory copy, so either setUUID must load the stored id or request
 * must fetch a new one before they are built. The tracking flag and advertising id feed the
 * install address and have to be set before request is called.
 */
#include "service/http/UUIDLoader.h"

#include "engine/World.h"
#include "service/Config.h"
#include "service/Logger.h"
#include "service/Util.h"
#include "service/http/OrvaneHttpConfig.h"

namespace gv::Orvane::Http {

namespace {
struct UuidState {
    std::string uuid;
    bool isTrackingEnabled = false;
    std::string advertisingId;
};
// The state belongs to the current World, not to a loader, so the static accessors and all loaders
// in that World share it.
UuidState& State() {
    return World::Current().Service<UuidState>();
}
}  // namespace

// Returns a reference into the shared state: assigning to it changes the id for later requests,
// but does not store it in the preferences.
std::string& UUIDLoader::uuid() {
    return State().uuid;
}
bool& UUIDLoader::isTrackingEnabled() {
    return State().isTrackingEnabled;
}
std::string& UUIDLoader::advertisingId() {
    return State().advertisingId;
}

bool UUIDLoader::hasUUID() {
    IPrefs* prefs = World::Current().Prefs();
    return prefs && prefs->HasKey(PREF_UUID);
}

std::string UUIDLoader::tryGetUUID() {
    return hasUUID() ? World::Current().Prefs()->GetString(PREF_UUID) : std::string();
}

void UUIDLoader::setUUID() {
    // Without a stored key the id in memory is kept rather than blanked.
    if (hasUUID()) uuid() = tryGetUUID();
}

// The path order is game id, "i", platform, region, advertising id. The last segment is always
// filled: the default takes its place when tracking is off or the id is empty or holds another
// character, such as the slash in "ab/12".
std::string UUIDLoader::InstallUrl() {
    std::string address = resolve(OrvaneHttpConfig::GET_REQ_LOG);
    addResource(address, Config::GAME_ID());
    addResource(address, OrvaneHttpConfig::REQ_RESOURCE_INSTALL);
    addResource(address, Util::getPlatform());
    addResource(address, Util::getRegion());
    const std::string& adid = advertisingId();
    // The id comes from the platform: anything but an id-shaped text is not put in a path.
    bool usable =
        !adid.empty() && adid.find_first_not_of("0123456789abcdefABCDEF-") == std::string::npos;
    addResource(address, isTrackingEnabled() && usable ? adid : VALUE_DEFAULT_ADVERTISING_ID);
    return address;
}

void UUIDLoader::request(std::function<void(bool)> onReceiveUUID) {
    onGETResponse = std::move(onReceiveUUID);
    sendGETRequestAsync();
}

// Hides the base method of the same name, hence the qualified call; the address is rebuilt on each
// send.
void UUIDLoader::sendGETRequestAsync() {
    url = InstallUrl();
    HttpsClient::sendGETRequestAsync(true);
}

void UUIDLoader::onGETResponseSuccess(const Json& json) {
    auto it = json.find("uuid");
    // The type test comes before get, which throws on a non-string. An id of 64 characters passes,
    // one of 65 does not.
    bool usable = it != json.end() && it->is_string() && !it->get<std::string>().empty() &&
                  it->get<std::string>().size() <= 64 &&
                  it->get<std::string>().find_first_not_of(
                      "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-_") ==
                      std::string::npos;
    if (!usable) {
        // The id becomes a path segment of every later request; storing nothing keeps the
        // next run asking again instead of using a blank or broken id.
        Logger::error("Install answer has no usable \"uuid\" text.");
        onGETResponseFail();
        return;
    }
    // Memory is set before the callback runs, so the callback can build requests with the new id.
    // Without preferences the id lasts only as long as this state.
    uuid() = it->get<std::string>();
    if (IPrefs* prefs = GetWorld().Prefs()) {
        prefs->SetString(PREF_UUID, uuid());
        prefs->Save();
    }
    if (onGETResponse) onGETResponse(true);
}

}  // namespace gv::Orvane::Http
