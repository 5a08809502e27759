#pragma once
// A World on the game's data with the platform on a fresh folder, for tests that draw it in the
// real window: under SDL's dummy drivers (no display, no sound) unless a display is asked for
// and present.

#include <cstdint>

#include "engine/World.h"
#include "support/TestWorld.h"

namespace gv::test {

struct WindowWorld {
    explicit WindowWorld(uint64_t seed = 5, bool useDisplay = false);

    TempDir data;
    World world;
    bool ready = false;  // the platform is installed
};

// The folder named by the environment variable envName, or nullptr when it is unset or empty
// (screenshot tests then skip).
const char* ShotsFolder(const char* envName);

}  // namespace gv::test
