/*
 * Chooses the implementations behind the world's service ports for the platform being built and
 * hands their ownership to the world.
 */
#include "platform/desktop/ServicePorts.h"

#include "engine/World.h"
#include "platform/adsdk/HouseAdSdk.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/FetchHttp.h"
#else
#include "platform/curl/CurlHttp.h"
#endif
#include "platform/desktop/DesktopBridge.h"
#include "platform/png/PngCodec.h"
#include "service/Util.h"

namespace gv {

void InstallServicePorts(World& world) {
#ifdef __EMSCRIPTEN__
    world.SetPort<IHttp>(std::make_unique<FetchHttp>(ServiceSettings::Current()));
#else
    world.SetPort<IHttp>(std::make_unique<CurlHttp>(ServiceSettings::Current()));
#endif
    world.SetPort<IImageCodec>(std::make_unique<PngCodec>());
    world.SetPort<ILocale>(std::make_unique<EnvironmentLocale>());
    // The bridge keeps a reference to the preference store, so the store must be in place before
    // this runs and outlive the bridge. Without a store, no bridge is installed here.
    if (IPrefs* prefs = world.Prefs())
        world.SetPort<IPlatformBridge>(std::make_unique<DesktopBridge>(*prefs));
    world.SetPort<IAdSdk>(std::make_unique<HouseAdSdk>(world));
}

}  // namespace gv
