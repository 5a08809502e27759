// Opening the Records screen on a history of 10 000 stages: the real "Records" scene built and
// its first frame stepped, as the first visit of a game start does it (the history read from
// disk, the statistics from its index), next to its floor, reading the history file alone, in
// the same iterations. The goal: the whole opening stays under one 60 Hz frame (16.7 ms).
// BM_CountWholeHistory shows what counting the file from scratch would cost instead.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "persistence/SaveDataManager.h"
#include "persistence/StageHistory.h"
#include "platform/files/DiskFiles.h"
#include "platform/files/SystemClock.h"
#include "screens/MenuScenes.h"

namespace {

using namespace gv;

constexpr int kLines = 10000;
constexpr float kFrame = 1.0f / 60.0f;

// A data directory holding a long history and its index, and a World on it.
struct Player {
    std::string dir;
    std::unique_ptr<World> world;

    Player() {
        Log::SetConsoleEnabled(false);
        char pattern[] = "/tmp/gloomvault-bench-XXXXXX";
        dir = ::mkdtemp(pattern);
        world = std::make_unique<World>(1);
        world->SetResourceLibrary(ResourceLibrary::LoadDirectory(GV_SOURCE_DATA_DIR));
        world->SetPort<IFiles>(std::make_unique<DiskFiles>(dir));
        world->SetPort<IClock>(std::make_unique<SystemClock>());
        SaveDataManager::LoadGameData();
        std::string text;
        const char* clusters[] = {"StageClusters/Crypt", "StageClusters/Sewers", "StageClusters/Mines"};
        for (int i = 0; i < kLines; ++i) {
            HistoryEntry e;
            e.time = HistoryTime(1'800'000'000.0 + i * 300);
            e.cluster = clusters[i % 3];
            e.name = "Stage " + std::to_string(i % 21 + 1);
            e.stage = i % 21 + 1;
            e.result = i % 3 ? "lost" : "won";
            e.cause = i % 3 ? "health" : "";
            e.turns = 10 + i % 40;
            e.kills = i % 9;
            e.gold = i % 50;
            e.staff = "Normal Staff";
            e.robe = "Apprentice Robe";
            e.seed = static_cast<uint64_t>(i);
            text += e.ToJson().dump() + "\n";
        }
        world->Files()->Write(StageHistory::kFileName, text);
        StageHistory::Of(*world).Load(*world->Files());  // writes the index, as a game would have
        RegisterMenuScenes();
    }
    ~Player() {
        world.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // The first visit of this game start: nothing of the history in memory yet.
    void OpenRecords() {
        StageHistory::Of(*world) = StageHistory();
        world->LoadSceneNow("Records");
        world->Step(kFrame);
    }
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The screen and its floor side by side in every iteration, so the machine's drift cancels.
void BM_OpenRecordsVersusReadingTheFile(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Player player;
    std::vector<double> screen, floor;
    for (auto _ : state) {
        auto t0 = Clock::now();
        player.OpenRecords();
        auto t1 = Clock::now();
        std::optional<std::string> text = player.world->Files()->Read(StageHistory::kFileName);
        benchmark::DoNotOptimize(text);
        auto t2 = Clock::now();
        screen.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        floor.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    double s = Median(screen), f = Median(floor);
    state.counters["screen_ms"] = s;
    state.counters["read_file_ms"] = f;
    state.counters["ratio"] = f > 0 ? s / f : 0;
    state.counters["frame_budget_used"] = s / (1000.0 / 60.0);
}
BENCHMARK(BM_OpenRecordsVersusReadingTheFile)->Unit(benchmark::kMillisecond);

// What the index saves: every line of the history parsed and counted.
void BM_CountWholeHistory(benchmark::State& state) {
    Player player;
    std::string text = *player.world->Files()->Read(StageHistory::kFileName);
    for (auto _ : state) {
        HistoryStats stats = StageHistory::ReadAll(text);
        benchmark::DoNotOptimize(stats);
    }
}
BENCHMARK(BM_CountWholeHistory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
