#pragma once
// The worlds the benchmarks measure on, set up once here: a World on a fresh data directory on
// disk (the record loaded) and whole autoplay runs counted in stages.

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/Autoplay.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "persistence/SaveDataManager.h"
#include "platform/files/DiskFiles.h"
#include "platform/files/SystemClock.h"

namespace gv::bench {

// An empty directory of this name in the temporary folder.
inline std::filesystem::path FreshDir(const std::string& name) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A World on the game's data with its files in a directory of its own and the wall clock; the
// game record is loaded when the ports the test adds (a cipher) are in place: call Load().
struct DiskWorld {
    std::string dir;
    std::unique_ptr<World> world;

    DiskWorld() {
        Log::SetConsoleEnabled(false);
        char pattern[] = "/tmp/gloomvault-bench-XXXXXX";
        dir = ::mkdtemp(pattern);
        world = std::make_unique<World>(1);
        world->SetResourceLibrary(ResourceLibrary::LoadDirectory(GV_SOURCE_DATA_DIR));
        world->SetPort<IFiles>(std::make_unique<DiskFiles>(dir));
        world->SetPort<IClock>(std::make_unique<SystemClock>());
    }
    ~DiskWorld() {
        world.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    DiskWorld(const DiskWorld&) = delete;
    DiskWorld& operator=(const DiskWorld&) = delete;
};

// Plays runs of stages first..last with the autoplay on a player past the tutorial; returns how
// many stages were played.
inline int PlayStages(World& world, uint64_t seed, int first, int last, int runs) {
    SaveDataManager::LoadGameData();
    SaveDataManager::Data().IsClearTutorial = true;
    AutoplayOptions options;
    options.seed = seed;
    options.firstStage = first;
    options.lastStage = last;
    options.runs = runs;
    std::ostringstream out, err;
    RunAutoplay(world, options, out, err);
    std::istringstream lines(out.str());
    int stages = 0;
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] == '{') ++stages;
    return stages;
}

}  // namespace gv::bench
