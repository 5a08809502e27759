// Gloomvault: parses the flags, loads the authored data, builds the World on the chosen
// platform and runs the main loop.

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FirstScene.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "platform/files/DiskFiles.h"
#include "platform/desktop/ServicePorts.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlApp.h"
#include "screens/GameSettings.h"

namespace {

std::string AssetsDirectory(const gv::Options& options) {
    if (!options.assetsDir.empty()) return options.assetsDir;
    if (const char* env = std::getenv("GLOOMVAULT_ASSETS"); env && *env) return env;
    return GV_SOURCE_DATA_DIR;
}

int RunHeadless(gv::World& world, int frames) {
    constexpr float kFrame = 1.0f / 60.0f;
    for (int i = 0; (frames < 0 || i < frames) && !world.QuitRequested(); ++i) world.Step(kFrame);
    world.NotifyApplicationQuit();
    if (auto* files = world.Files()) files->Flush();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    gv::ParseResult parsed = gv::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "gloomvault: %s\n%s", parsed.error.c_str(), gv::Usage().c_str());
        return 2;
    }
    const gv::Options& options = parsed.options;
    if (options.help) {
        std::fputs(gv::Usage().c_str(), stdout);
        return 0;
    }

    std::shared_ptr<gv::ResourceLibrary> library;
    try {
        library = gv::ResourceLibrary::LoadDirectory(AssetsDirectory(options));
    } catch (const gv::DataError& error) {
        std::fprintf(stderr, "gloomvault: broken game data: %s\n", error.what());
        return 2;
    }

    uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    if (!options.seed) gv::Log::Info("Seed " + std::to_string(seed) + " (replay with --seed)");

    gv::World world(seed);
    world.SetResourceLibrary(library);
    if (!gv::InstallHeadlessPlatform(world, gv::ResolveDataDirectory(options.dataDir))) return 1;
    gv::InstallServicePorts(world);
    // The player's settings (speed, volumes, text size) before the first frame.
    gv::GameSettings::Read(world.Files()).Apply(world);

    world.LoadSceneNow(gv::FirstScene());
    if (options.headless) return RunHeadless(world, options.frames);
    gv::WindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.frames = options.frames;
    window.screenshotEvery = options.screenshotEvery;
    window.screenshotDir = options.screenshotDir;
    window.scriptPath = options.scriptPath;
    return gv::RunWindowed(world, window);
}
