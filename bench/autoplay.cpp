// Headless play: the autoplay through the real in-game scene on the game's data, stepping
// frames at 60 per second with every animation on. Reports stages per second of one core; the
// record's whole-file writes stay in memory as they do for the autoplay's throwaway directory.
// And, steady across machines, the instructions one stage takes: the game program's autoplay
// under callgrind (counting inside the autoplay only, not the start-up), against the goal of
// 100 M a stage.
// History (callgrind, stages 1-3, 4 runs, seed 7: 7 stages):
//  - three passes over every component a frame, each walking up the parents, the single
//    instances in a map: 338 M a stage;
//  - per-pass lists of the components that have the hook, the active state kept on the object,
//    the single instances in a table by class: 146 M (the every-frame save then 89 M of it);
//  - the clock saved at most once a second, the back key's owner looked up only on a press, the
//    first-sight hints reading the controller's red cell instead of finding it by name: 88-97 M.

#include "app/Autoplay.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "persistence/SaveDataManager.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/BenchWorlds.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

void BM_AutoplayStages(benchmark::State& state) {
    auto library = ResourceLibrary::LoadDirectory(GV_SOURCE_DATA_DIR);
    int64_t stages = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        fs::path dir = bench::FreshDir("gloomvault-bench-autoplay");
        auto world = std::make_unique<World>(seed++);
        world->SetResourceLibrary(library);
        InstallHeadlessPlatform(*world, dir.string(), true);
        state.ResumeTiming();
        stages += bench::PlayStages(*world, seed, 1, 5, 10);
        state.PauseTiming();
        world.reset();
        fs::remove_all(dir);
        state.ResumeTiming();
    }
    state.counters["stages_per_s"] =
        benchmark::Counter(static_cast<double>(stages), benchmark::Counter::kIsRate);
    state.counters["stages"] = static_cast<double>(stages);
}
BENCHMARK(BM_AutoplayStages)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

extern "C" char** environ;

// Runs a program to its end and returns what it wrote (both streams); empty when it failed.
std::string Output(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int pipe[2];
    if (pipe2(pipe, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe[1]);
    std::string output;
    if (spawned == 0) {
        char buffer[4096];
        for (ssize_t n; (n = read(pipe[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<size_t>(n));
    }
    close(pipe[0]);
    int status = 0;
    if (spawned == 0) waitpid(pid, &status, 0);
    return spawned == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? output : std::string();
}

void BM_AutoplayInstructionsPerStage(benchmark::State& state) {
    constexpr double kGoal = 100e6;
    fs::path out = fs::temp_directory_path() / "gloomvault-bench-callgrind.out";
    double perStage = 0;
    for (auto _ : state) {
        std::string log = Output({"valgrind", "--tool=callgrind", "--callgrind-out-file=" + out.string(),
                                  "--toggle-collect=gv::RunAutoplay*", GV_GAME_BINARY, "--headless", "--autoplay",
                                  "--stages", "1-3", "--runs", "4", "--seed", "7"});
        std::smatch collected;
        if (!std::regex_search(log, collected, std::regex("Collected : ([0-9]+)"))) {
            state.SkipWithError("valgrind is missing or the autoplay failed");
            return;
        }
        int64_t stages = 0;
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("{\"cause\"", 0) == 0) ++stages;
        if (stages == 0) {
            state.SkipWithError("no stage was played");
            return;
        }
        perStage = std::stod(collected[1].str()) / static_cast<double>(stages);
        state.counters["stages"] = static_cast<double>(stages);
    }
    fs::remove(out);
    state.counters["instructions_per_stage"] = perStage;
    state.counters["goal"] = kGoal;
    state.counters["ratio"] = perStage / kGoal;
}
BENCHMARK(BM_AutoplayInstructionsPerStage)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace gv

int main(int argc, char** argv) {
    gv::Log::SetConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
