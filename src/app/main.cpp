// Gloomvault: parses the flags, loads the authored data, builds the World on the chosen
// platform and runs the main loop.

#include <chrono>
#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <future>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/FirstScene.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "persistence/SaveDataManager.h"
#include "platform/desktop/ServicePorts.h"
#include "platform/files/DiskFiles.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/openssl/OpenSslCrypto.h"
#include "platform/sdl/OpenGlProbe.h"
#include "platform/sdl/SdlApp.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserLoop.h"
#include "platform/web/BrowserStorage.h"
#endif
#include "screens/GameSettings.h"

namespace {

// Work done beside the window opening. The browser has no threads to spare: there it runs when
// its result is first asked for.
#ifdef __EMSCRIPTEN__
constexpr std::launch kBeside = std::launch::deferred;
#else
constexpr std::launch kBeside = std::launch::async;
#endif

#ifdef __EMSCRIPTEN__
extern "C" double gv_processor_seconds();  // web/library.js
#endif

// Processor time of the whole process, every thread of it.
double ProcessorSeconds() {
#ifdef __EMSCRIPTEN__
    return gv_processor_seconds();
#else
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
#endif
}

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

// A fresh directory under the system's temporary folder, so the autoplay never touches a
// player's record; empty when none can be made.
std::string ThrowawayDirectory() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) return {};
    std::string pattern = (base / "gloomvault-autoplay-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) return {};
    return name.data();
}

int RunAutoplaySession(const gv::Options& options,
                       const std::shared_ptr<gv::ResourceLibrary>& library) {
    gv::AutoplayOptions play;
    play.firstStage = options.firstStage;
    play.lastStage = options.lastStage;
    play.runs = options.runs;
    play.recordPath = options.recordPath;
    play.replayPath = options.replayPath;
    play.player = options.player;
    play.endless = options.endless;
    std::optional<gv::AutoplayHeader> header;
    if (!options.replayPath.empty()) {
        std::string error;
        header = gv::ReadAutoplayHeader(options.replayPath, error);
        if (!header) {
            std::fprintf(stderr, "gloomvault: replay: %s\n", error.c_str());
            return 2;
        }
        play.firstStage = header->firstStage;
        play.lastStage = header->lastStage;
        play.runs = header->runs;
        play.seed = header->seed;
        play.player = header->player;
        play.endless = header->endless;
    } else {
        play.seed = options.seed ? *options.seed : std::random_device{}();
        if (!options.seed) gv::Log::Debug("Seed " + std::to_string(play.seed) + " (replay with --seed)");
    }
    std::string throwaway;
    std::string dataDir;
    if (options.dataDir.empty()) {
        throwaway = ThrowawayDirectory();
        if (throwaway.empty()) {
            std::fprintf(stderr, "gloomvault: cannot make a throwaway data directory\n");
            return 1;
        }
        dataDir = throwaway;
    } else {
        dataDir = gv::ResolveDataDirectory(options.dataDir);
    }
    int code = 1;
    {
        gv::World world(play.seed);
        world.SetResourceLibrary(library);
        if (gv::InstallHeadlessPlatform(world, dataDir, !throwaway.empty())) {
            gv::SaveDataManager::LoadGameData();
            if (header) {
                gv::SaveDataManager::Data() = gv::SaveDataManager::FromJsonText(header->record);
            } else if (!throwaway.empty()) {
                // A measuring record: the guided first stage is not part of the balance.
                gv::SaveDataManager::Data().IsClearTutorial = true;
            }
            const auto start = std::chrono::steady_clock::now();
            const double startCpu = ProcessorSeconds();
            code = gv::RunAutoplay(world, play, std::cout, std::cerr);
            // The play alone, the same frames in every build: a benchmark's fair figure.
            if (options.timing) {
                const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
                std::fprintf(stderr, "gloomvault: played %llu frames in %.3f s, %.3f s of processor time\n",
                             static_cast<unsigned long long>(world.GetTime().frameCount), took.count(),
                             ProcessorSeconds() - startCpu);
            }
            if (auto* files = world.Files()) files->Flush();
        }
    }
    if (!throwaway.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(throwaway, ec);
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    // The window's renderer choice runs this program as a child to ask what OpenGL it would get.
    if (argc == 2 && argv[1] == gv::kOpenGlProbeFlag) gv::RunOpenGlProbe();
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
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
    if (options.verbose) gv::Log::SetMinimumLevel(gv::LogLevel::Debug);

    const bool autoplay = options.autoplay || !options.replayPath.empty();
    gv::WindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.frames = options.frames;
    window.screenshotEvery = options.screenshotEvery;
    window.screenshotDir = options.screenshotDir;
    window.scriptPath = options.scriptPath;
    window.fixedStep = options.fixedStep;
    window.unpaced = options.unpaced;

    // The data folder is listed, and OpenSSL started for the records, while the window opens.
    const bool windowed = !options.headless && !autoplay;
    if (windowed && !gv::SdlWindow::StartVideo()) return 1;
    auto cipher = std::async(kBeside, gv::OpenSslCrypto::Prepare);
    auto listing = std::async(kBeside, gv::ResourceLibrary::LoadDirectory, AssetsDirectory(options));
    std::unique_ptr<gv::SdlWindow> sdl;
    if (windowed && !(sdl = gv::SdlWindow::Open(window))) return 1;
    std::shared_ptr<gv::ResourceLibrary> library;
    try {
        library = listing.get();
    } catch (const gv::DataError& error) {
        std::fprintf(stderr, "gloomvault: broken game data: %s\n", error.what());
        return 2;
    }
    if (autoplay) {
        try {
            return RunAutoplaySession(options, library);
        } catch (const gv::DataError& error) {
            std::fprintf(stderr, "gloomvault: broken game data: %s\n", error.what());
            return 2;
        }
    }

    uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    if (!options.seed) gv::Log::Debug("Seed " + std::to_string(seed) + " (replay with --seed)");

    // Data is read at first use: a broken file met on the way stops the game the same way.
    try {
        // On the heap: in the browser the game outlives main, which returns to the page.
        auto world = std::make_unique<gv::World>(seed);
        world->SetResourceLibrary(library);
#ifdef __EMSCRIPTEN__
        const gv::FilesDecorator decorate = gv::SyncedToBrowserStorage;
#else
        const gv::FilesDecorator decorate = nullptr;
#endif
        const std::string dataDir = gv::ResolveDataDirectory(options.dataDir);
        if (!gv::InstallHeadlessPlatform(*world, dataDir, false, decorate)) return 1;
        if (!dataDir.empty()) gv::Log::Info("Data directory: " + dataDir);
        gv::InstallServicePorts(*world);
        // The player's settings (speed, volumes, text size) before the first frame.
        gv::GameSettings::Read(world->Files()).Apply(*world);

        world->LoadSceneNow(gv::FirstScene());
        if (!sdl) return RunHeadless(*world, options.frames);
#ifdef __EMSCRIPTEN__
        return gv::RunInBrowser(std::move(world), window, std::move(sdl));
#else
        return gv::RunWindowed(*world, window, *sdl);
#endif
    } catch (const gv::DataError& error) {
        std::fprintf(stderr, "gloomvault: broken game data: %s\n", error.what());
        return 2;
    }
}
