/*
 * Sets up the ports of a run without a window, files first because the preferences and the
 * attribution SDK are built on them.
 */
#include "platform/headless/HeadlessPlatform.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "platform/files/DiskFiles.h"
#include "platform/attribution/JsonlAttributionSdk.h"
#include "platform/files/FilePrefs.h"
#include "platform/files/ScratchFiles.h"
#include "platform/files/SystemClock.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/openssl/OpenSslCrypto.h"

namespace gv {

bool InstallHeadlessPlatform(World& world, const std::string& dataDirectory, bool scratch,
                             FilesDecorator decorate) {
    // An empty root would put files at the top of the file system: "" + "/" + "prefs.json" is
    // "/prefs.json".
    if (dataDirectory.empty()) {
        Log::Error("No data directory: set GLOOMVAULT_DATA_DIR or HOME, or pass --data-dir");
        return false;
    }
    std::unique_ptr<IFiles> disk = std::make_unique<DiskFiles>(dataDirectory);
    if (scratch) disk = std::make_unique<ScratchFiles>(std::move(disk));
    // Wrapped last, so the decorator sees whole-file writes at once, even those scratch holds
    // back. The reference taken below is to this outermost layer.
    if (decorate) disk = decorate(std::move(disk));
    IFiles& files = world.SetPort<IFiles>(std::move(disk));
    world.SetPort<IPrefs>(std::make_unique<FilePrefs>(files));
    IClock& clock = world.SetPort<IClock>(std::make_unique<SystemClock>());
    world.SetPort<IAttributionSdk>(std::make_unique<JsonlAttributionSdk>(files, clock));
    world.SetPort<ICrypto>(std::make_unique<OpenSslCrypto>());
    world.SetPort<IAudio>(std::make_unique<RecordingAudio>());
    return true;
}

}  // namespace gv
