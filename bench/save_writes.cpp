// What the saves cost a player's flash and a measuring run, in the same run:
// - the files written in one minute of a stage left idle (the real in-game scene at 60 frames a
//   second, the clock moving with the frames), against the goal of one a second;
// - the autoplay's stages per second on a real data directory (every write reaching the disk,
//   the stage journal included) against its throwaway mode (writes kept in memory), and their
//   ratio (goal at least 0.8).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "app/Autoplay.h"
#include "board/GameManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "generation/BalanceManager.h"
#include "generation/StageCatalog.h"
#include "persistence/SaveDataManager.h"
#include "platform/files/DiskFiles.h"
#include "platform/files/FilePrefs.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/openssl/OpenSslCrypto.h"
#include "platform/headless/HeadlessPlatform.h"
#include "screens/SceneTemplates.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

// Counts whole-file writes and appends on their way to the disk.
class CountingFiles : public IFiles {
public:
    explicit CountingFiles(std::unique_ptr<IFiles> disk) : disk(std::move(disk)) {}
    std::optional<std::string> Read(const std::string& name) override { return disk->Read(name); }
    bool Write(const std::string& name, const std::string& bytes, bool durable) override {
        ++writes;
        return disk->Write(name, bytes, durable);
    }
    bool Append(const std::string& name, const std::string& bytes) override {
        ++writes;
        return disk->Append(name, bytes);
    }
    bool Exists(const std::string& name) override { return disk->Exists(name); }
    bool Remove(const std::string& name) override { return disk->Remove(name); }
    bool Rename(const std::string& from, const std::string& to) override {
        return disk->Rename(from, to);
    }
    bool MakeDirectory(const std::string& name) override { return disk->MakeDirectory(name); }
    void Flush() override { disk->Flush(); }
    std::string Root() const override { return disk->Root(); }
    long writes = 0;

private:
    std::unique_ptr<IFiles> disk;
};

fs::path FreshDir(const char* name) {
    fs::path dir = fs::temp_directory_path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void BM_IdleStageWritesPerMinute(benchmark::State& state) {
    auto library = ResourceLibrary::LoadDirectory(GV_SOURCE_DATA_DIR);
    RegisterGameScenes();
    long writes = 0;
    for (auto _ : state) {
        fs::path dir = FreshDir("gloomvault-bench-idle");
        World world(3);
        world.SetResourceLibrary(library);
        // The headless platform's ports, with the files counted and the clock moved by hand.
        auto& files = static_cast<CountingFiles&>(world.SetPort<IFiles>(
            std::make_unique<CountingFiles>(std::make_unique<DiskFiles>(dir.string()))));
        world.SetPort<IPrefs>(std::make_unique<FilePrefs>(files));
        auto& clock = static_cast<ManualClock&>(world.SetPort<IClock>(std::make_unique<ManualClock>()));
        world.SetPort<ICrypto>(std::make_unique<OpenSslCrypto>());
        world.SetPort<IAudio>(std::make_unique<RecordingAudio>());
        SaveDataManager::LoadGameData();
        SaveDataManager::Data().IsClearTutorial = true;
        world.LoadSceneNow("InGame");
        StageCatalog& catalog = StageCatalog::Get();
        for (const std::string& path : library->PathsUnder("StageClusters/"))
            if (auto* cluster = catalog.Cluster(path); cluster && !cluster->IsInfiniteStage)
                for (const StageDefinition& stage : cluster->Stages)
                    if (stage.StageIndex == 1) BalanceManager::Instance()->SetStage(cluster, &stage);
        // The deal and the mission screen first; then a minute with the player away.
        for (int frame = 0; frame < 300; ++frame) {
            world.Step(1.0f / 60);
            clock.Advance(1.0 / 60);
        }
        files.writes = 0;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            world.Step(1.0f / 60);
            clock.Advance(1.0 / 60);
        }
        writes = files.writes;
    }
    state.counters["writes_per_min"] = static_cast<double>(writes);
    state.counters["goal_max"] = 60;
}
BENCHMARK(BM_IdleStageWritesPerMinute)->Unit(benchmark::kMillisecond)->Iterations(1);

double StagesPerSecond(const std::shared_ptr<ResourceLibrary>& library, bool throwaway,
                       uint64_t seed) {
    fs::path dir = FreshDir(throwaway ? "gloomvault-bench-scratch" : "gloomvault-bench-real");
    World world(seed);
    world.SetResourceLibrary(library);
    InstallHeadlessPlatform(world, dir.string(), throwaway);
    SaveDataManager::LoadGameData();
    SaveDataManager::Data().IsClearTutorial = true;
    AutoplayOptions options;
    options.seed = seed;
    options.firstStage = 1;
    options.lastStage = 5;
    options.runs = 6;
    std::ostringstream out, err;
    auto start = std::chrono::steady_clock::now();
    RunAutoplay(world, options, out, err);
    if (auto* files = world.Files()) files->Flush();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::istringstream lines(out.str());
    int stages = 0;
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] == '{') ++stages;
    return stages / seconds;
}

// Both modes in turn with the same seeds, so the machine's swings fall on both.
void BM_AutoplayRealDirectoryAgainstThrowaway(benchmark::State& state) {
    auto library = ResourceLibrary::LoadDirectory(GV_SOURCE_DATA_DIR);
    double real = 0, scratch = 0;
    int n = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        scratch += StagesPerSecond(library, true, seed);
        real += StagesPerSecond(library, false, seed);
        ++seed;
        ++n;
    }
    state.counters["real_stages_per_s"] = real / n;
    state.counters["throwaway_stages_per_s"] = scratch / n;
    state.counters["ratio"] = real / scratch;
    state.counters["goal_min_ratio"] = 0.8;
}
BENCHMARK(BM_AutoplayRealDirectoryAgainstThrowaway)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace gv

int main(int argc, char** argv) {
    gv::Log::SetConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
