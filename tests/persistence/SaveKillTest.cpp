// A process killed at any instant while saving leaves either the record before or the record
// after the save it was in, never a torn or missing one.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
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

// The child: loads the record, then saves it again and again with one more gold each time,
// publishing the gold it loaded and that of every save that has returned.
[[noreturn]] void SaveForever(const std::string& dir, std::atomic<long>* saved) {
    Log::SetConsoleEnabled(false);
    World world;
    InstallPorts(world, dir);
    SaveDataManager::LoadGameData();
    saved->store(SaveDataManager::Data().Gold);
    for (;;) {
        SaveDataManager::Data().Gold += 1;
        SaveDataManager::SaveData();
        saved->store(SaveDataManager::Data().Gold);
    }
}

TEST(SaveKillTest, EveryKillLeavesThePreviousOrTheNextRecord) {
    test::TempDir temp;
    std::string dir = temp.File("data");
    void* shared = ::mmap(nullptr, sizeof(std::atomic<long>), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* saved = new (shared) std::atomic<long>(0);

    World world;
    InstallPorts(world, dir);
    SaveDataManager::LoadGameData();  // a first record with 0 gold

    std::mt19937 rng(20261223);
    constexpr int kKills = 200;
    int killedWhileSaving = 0;
    long before = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(dir, saved);
        ::usleep(std::uniform_int_distribution<int>(2000, 16000)(rng));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        long done = saved->load();
        if (done != before) ++killedWhileSaving;
        before = done;
        std::string text = test::ReadRaw(dir + "/data.json");
        std::string json = SaveDataManager::Decrypt(text);
        ASSERT_FALSE(json.empty()) << "kill " << kill << ": the record does not decrypt";
        long gold = SaveDataManager::FromJsonText(json).Gold;
        ASSERT_TRUE(gold == done || gold == done + 1)
            << "kill " << kill << ": record holds " << gold << " after save " << done;
    }
    // The kills must have hit running saves, not only start-ups.
    EXPECT_GT(killedWhileSaving, kKills / 2) << before << " saves";
    RecordProperty("saves", static_cast<int>(before));
    TestLogSink log;
    SaveDataManager::LoadGameData();
    EXPECT_GE(SaveDataManager::Data().Gold, before);
    EXPECT_FALSE(log.Contains("damaged"));
    ::munmap(shared, sizeof(std::atomic<long>));
}

}  // namespace
}  // namespace gv
