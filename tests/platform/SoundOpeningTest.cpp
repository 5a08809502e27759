// The window loop opens the sound beside the game, the sounds read from the data folder on a
// thread of its own: good sounds reach the device; a malformed one leaves the game silent, says
// which file, and the game plays on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlApp.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

struct OpeningCase {
    const char* what;
    const char* click;  // sounds/effects/Click.json
    bool opened;
};

TEST(SoundOpening, TheDataFolderSoundsReachTheDeviceOrTheGamePlaysSilently) {
    const OpeningCase cases[] = {
        {"good sounds", R"({"voices": [{"wave": "square", "length": 0.05}]})", true},
        {"a wave that does not exist", R"({"voices": [{"wave": "saw"}]})", false},
        {"not JSON", R"({"voices": [)", false},
    };
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const auto& c : cases) {
        test::TempDir assets, data;
        std::filesystem::create_directories(assets.File("sounds/effects"));
        const std::string click = assets.File("sounds/effects/Click.json");
        std::ofstream(click) << c.click;

        TestLogSink log;
        {
            World world(5);
            world.SetResourceLibrary(ResourceLibrary::LoadDirectory(assets.Path()));
            ASSERT_TRUE(InstallHeadlessPlatform(world, data.Path()));
            WindowOptions options;
            options.width = 360;
            options.height = 640;
            options.frames = 5;
            options.fixedStep = true;
            options.unpaced = true;
            EXPECT_EQ(RunWindowed(world, options), 0) << c.what;
        }
        EXPECT_EQ(log.Contains("Audio: "), c.opened) << c.what;
        EXPECT_EQ(log.Contains("Sound is off"), !c.opened) << c.what;
        if (!c.opened) {
            EXPECT_TRUE(log.Contains(click)) << c.what << ": the file is named";
        }
    }
}

}  // namespace
}  // namespace gv
