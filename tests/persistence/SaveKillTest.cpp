// A process killed at any instant while saving leaves either the record before or the record
// after the save it was in, never a torn or missing one.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <random>

#include "SaveFileHelpers.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "persistence/SaveDataManager.h"
#include "platform/files/DiskFiles.h"
#include "platform/openssl/OpenSslCrypto.h"

namespace gv {
namespace {

void InstallPorts(World& world, const std::string& dir) {
    world.SetPort<IFiles>(std::make_unique<DiskFiles>(dir));
    world.SetPort<ICrypto>(std::make_unique<OpenSslCrypto>());
    SaveDataManager::SetKey(test::kTestKey);
}

// What the saving child tells the test, in memory shared across the fork.
struct Progress {
    std::atomic<long> saved{0};   // gold of the record loaded or last saved
    std::atomic<int> loaded{-1};  // the round whose child has finished loading
    std::atomic<long> loadedGold{0};
};

// The child: loads the record, then saves it again and again with one more gold each time,
// publishing the gold it loaded and that of every save that has returned.
[[noreturn]] void SaveForever(const std::string& dir, Progress* progress, int round) {
    Log::SetConsoleEnabled(false);
    World world;
    InstallPorts(world, dir);
    SaveDataManager::LoadGameData();
    progress->saved.store(SaveDataManager::Data().Gold);
    progress->loadedGold.store(SaveDataManager::Data().Gold);
    progress->loaded.store(round);
    for (;;) {
        SaveDataManager::Data().Gold += 1;
        SaveDataManager::SaveData();
        progress->saved.store(SaveDataManager::Data().Gold);
    }
}

TEST(SaveKillTest, EveryKillLeavesThePreviousOrTheNextRecord) {
    test::TempDir temp;
    std::string dir = temp.File("data");
    void* shared = ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* progress = new (shared) Progress;

    World world;
    InstallPorts(world, dir);
    SaveDataManager::LoadGameData();  // a first record with 0 gold

    std::mt19937 rng(20261223);
    // GV_SAVE_KILLS sets more for a soak.
    const char* env = std::getenv("GV_SAVE_KILLS");
    const int kKills = env && *env ? std::atoi(env) : 200;
    int killedWhileSaving = 0;
    long before = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(dir, progress, kill);
        // Every other kill lands anywhere, start-up included; the rest once the child is in its
        // save loop, at a random moment of the saves that follow.
        if (kill % 2 == 1) {
            auto saving = [&] {
                return progress->loaded.load() == kill &&
                       progress->saved.load() > progress->loadedGold.load();
            };
            for (int waited = 0; !saving() && waited < 10000; ++waited) ::usleep(500);
            ::usleep(std::uniform_int_distribution<int>(0, 2000)(rng));
        } else {
            ::usleep(std::uniform_int_distribution<int>(0, 12000)(rng));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        long done = progress->saved.load();
        if (progress->loaded.load() == kill && done > progress->loadedGold.load())
            ++killedWhileSaving;
        before = done;
        std::string text = test::ReadRaw(dir + "/data.json");
        std::string json = SaveDataManager::Decrypt(text);
        ASSERT_FALSE(json.empty()) << "kill " << kill << ": the record does not decrypt";
        long gold = SaveDataManager::FromJsonText(json).Gold;
        ASSERT_TRUE(gold == done || gold == done + 1)
            << "kill " << kill << ": record holds " << gold << " after save " << done;
    }
    // Half of the kills at least hit running saves, not only start-ups.
    EXPECT_GE(killedWhileSaving, kKills / 2) << before << " saves";
    TestLogSink log;
    SaveDataManager::LoadGameData();
    EXPECT_GE(SaveDataManager::Data().Gold, before);
    EXPECT_FALSE(log.Contains("damaged"));
    ::munmap(shared, sizeof(Progress));
}

}  // namespace
}  // namespace gv
