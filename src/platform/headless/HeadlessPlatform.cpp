#include "platform/headless/HeadlessPlatform.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "platform/files/DiskFiles.h"
#include "platform/files/FilePrefs.h"
#include "platform/attribution/JsonlAttributionSdk.h"
#include "platform/files/SystemClock.h"

namespace gv {

bool InstallHeadlessPlatform(World& world, const std::string& dataDirectory) {
    if (dataDirectory.empty()) {
        Log::Error("No data directory: set GLOOMVAULT_DATA_DIR or HOME, or pass --data-dir");
        return false;
    }
    IFiles& files = world.SetPort<IFiles>(std::make_unique<DiskFiles>(dataDirectory));
    world.SetPort<IPrefs>(std::make_unique<FilePrefs>(files));
    IClock& clock = world.SetPort<IClock>(std::make_unique<SystemClock>());
    world.SetPort<IAttributionSdk>(std::make_unique<JsonlAttributionSdk>(files, clock));
    return true;
}

}  // namespace gv
