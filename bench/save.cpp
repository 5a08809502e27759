// The every-frame save against its floor: SaveData() (serialize, encrypt, Base64, atomic
// replace of the game record, the stage-reward record left alone when unchanged) and
// LoadGameData(), next to writing and renaming the same bytes with plain open/write/rename.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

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
#include "platform/files/DiskFiles.h"
#include "platform/files/SystemClock.h"
#include "platform/openssl/OpenSslCrypto.h"
#include "progression/WeaponManager.h"
#include "support/BenchWorlds.h"

namespace {

using namespace gv;

// A game as it runs: the record loaded, the weapon manager copying its state at every save.
struct Game : bench::DiskWorld {
    Game() {
        world->SetPort<ICrypto>(std::make_unique<OpenSslCrypto>());
        SaveDataManager::LoadGameData();
        world->CreateObject("WeaponManager").AddComponent<WeaponManager>();
        SaveDataManager::Data().RVCoolTime = 600;
        SaveDataManager::SaveData();
    }
};

// A frame's change: the cool-down counts down, so the record's bytes differ every time.
void BM_SaveData(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        SaveDataManager::Data().RVCoolTime -= 1.0f / 60.0f;
        SaveDataManager::SaveData();
    }
}
BENCHMARK(BM_SaveData);

// The frame's save when nothing changed (menus): no file is touched.
void BM_SaveDataUnchanged(benchmark::State& state) {
    Game game;
    for (auto _ : state) SaveDataManager::SaveData();
}
BENCHMARK(BM_SaveDataUnchanged);

void BM_LoadGameData(benchmark::State& state) {
    Game game;
    for (auto _ : state) SaveDataManager::LoadGameData();
}
BENCHMARK(BM_LoadGameData);

// The floor: the same number of bytes written to a temporary file and renamed over the old one.
void BM_PlainWriteRenameFloor(benchmark::State& state) {
    Game game;
    std::string bytes = *game.world->Files()->Read(SaveDataManager::kFileName);
    std::string path = game.dir + "/floor.json";
    std::string temp = path + ".tmp";
    for (auto _ : state) {
        bytes[0] = bytes[0] == 'A' ? 'B' : 'A';
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            state.SkipWithError("write failed");
        ::close(fd);
        if (::rename(temp.c_str(), path.c_str()) != 0) state.SkipWithError("rename failed");
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PlainWriteRenameFloor);

// The floor's write, as the paired benchmark below runs it.
void PlainWriteRename(const std::string& path, const std::string& temp, std::string& bytes) {
    bytes[0] = bytes[0] == 'A' ? 'B' : 'A';
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        [[maybe_unused]] ssize_t n = ::write(fd, bytes.data(), bytes.size());
        ::close(fd);
    }
    ::rename(temp.c_str(), path.c_str());
}

// The shared disk of this machine drifts by more than the difference being measured, so this
// runs a save and a floor write side by side in every iteration and compares their medians.
void BM_SaveVersusFloorPaired(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Game game;
    std::string bytes = *game.world->Files()->Read(SaveDataManager::kFileName);
    std::string path = game.dir + "/floor.json";
    std::string temp = path + ".tmp";
    std::vector<double> save, floor;
    for (auto _ : state) {
        auto t0 = Clock::now();
        SaveDataManager::Data().RVCoolTime -= 1.0f / 60.0f;
        SaveDataManager::SaveData();
        auto t1 = Clock::now();
        PlainWriteRename(path, temp, bytes);
        auto t2 = Clock::now();
        save.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        floor.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    double s = median(save), f = median(floor);
    state.counters["save_us"] = s;
    state.counters["floor_us"] = f;
    state.counters["ratio"] = s / f;
}
BENCHMARK(BM_SaveVersusFloorPaired)->Iterations(20000);

// The pieces that are not file system work, for reference.
void BM_SerializeEncryptEncode(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        SaveDataManager::Data().RVCoolTime -= 1.0f / 60.0f;
        benchmark::DoNotOptimize(
            SaveDataManager::Encrypt(SaveDataManager::ToJsonText(SaveDataManager::Data())));
    }
}
BENCHMARK(BM_SerializeEncryptEncode);

}  // namespace

BENCHMARK_MAIN();
