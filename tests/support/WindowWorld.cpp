/*
 * Points SDL at its dummy drivers through the process environment, then gives the world its
 * resources before installing the headless platform on the temporary folder, keeping the outcome
 * in ready.
 */
#include "support/WindowWorld.h"

#include <cstdlib>

#include "platform/headless/HeadlessPlatform.h"

namespace gv::test {

WindowWorld::WindowWorld(uint64_t seed, bool useDisplay) : world(seed) {
    if (!(useDisplay && std::getenv("DISPLAY"))) setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    world.SetResourceLibrary(GameLibrary());
    ready = InstallHeadlessPlatform(world, data.Path());
}

const char* ShotsFolder(const char* envName) {
    const char* root = std::getenv(envName);
    return root && *root ? root : nullptr;
}

}  // namespace gv::test
