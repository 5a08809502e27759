// Headless play: the autoplay through the real in-game scene on the game's data, stepping
// frames at 60 per second with every animation on. Reports stages per second of one core; the
// record's whole-file writes stay in memory as they do for the autoplay's throwaway directory.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "app/Autoplay.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "persistence/SaveDataManager.h"
#include "platform/headless/HeadlessPlatform.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

void BM_AutoplayStages(benchmark::State& state) {
    auto library = ResourceLibrary::LoadDirectory(GV_SOURCE_DATA_DIR);
    fs::path dir = fs::temp_directory_path() / "gloomvault-bench-autoplay";
    int64_t stages = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dir);
        fs::create_directories(dir);
        auto world = std::make_unique<World>(seed++);
        world->SetResourceLibrary(library);
        InstallHeadlessPlatform(*world, dir.string(), true);
        SaveDataManager::LoadGameData();
        SaveDataManager::Data().IsClearTutorial = true;
        AutoplayOptions options;
        options.seed = seed;
        options.firstStage = 1;
        options.lastStage = 5;
        options.runs = 10;
        std::ostringstream out, err;
        state.ResumeTiming();
        RunAutoplay(*world, options, out, err);
        state.PauseTiming();
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line[0] == '{') ++stages;
        world.reset();
        state.ResumeTiming();
    }
    fs::remove_all(dir);
    state.counters["stages_per_s"] =
        benchmark::Counter(static_cast<double>(stages), benchmark::Counter::kIsRate);
    state.counters["stages"] = static_cast<double>(stages);
}
BENCHMARK(BM_AutoplayStages)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace
}  // namespace gv

int main(int argc, char** argv) {
    gv::Log::SetConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
