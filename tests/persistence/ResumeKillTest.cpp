// The game is killed with SIGKILL at random moments while it plays (the real binary, playing
// stages on its own on a real data directory); each time the next start offers the unfinished
// stage, and continuing it gives the board and the currencies of the last completed turn (or
// of the turn in flight, when its input was already written). The kills are shared out over
// several shards so that they run side by side; GV_RESUME_KILLS sets the kills per shard (the
// soak in bench/ runs many more).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "SaveFileHelpers.h"
#include "board/BoardHash.h"
#include "board/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "persistence/SaveDataManager.h"
#include "persistence/StageJournal.h"
#include "screens/SceneTemplates.h"

namespace gv {
namespace {

using Json = nlohmann::json;

constexpr int kShards = 8;

int KillsPerShard() {
    if (const char* env = std::getenv("GV_RESUME_KILLS"); env && *env) return std::atoi(env);
    return 25;
}

// The game program killed; the soak runs a copy of it (GV_GAME_BINARY), so that a rebuild while
// it runs does not change what it measures.
const char* GameBinary() {
    if (const char* env = std::getenv("GV_GAME_BINARY"); env && *env) return env;
    return GV_GAME_BINARY;
}

// Starts the game playing stages 1-3 over and over on dir; its output goes nowhere.
pid_t StartGame(const std::string& dir, int seed) {
    pid_t child = ::fork();
    if (child != 0) return child;
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::setenv("GLOOMVAULT_SAVE_KEY", test::kTestKey.c_str(), 1);
    std::string seedText = std::to_string(seed);
    ::execl(GameBinary(), GameBinary(), "--headless", "--autoplay", "--data-dir", dir.c_str(),
            "--stages", "1-3", "--runs", "1000", "--seed", seedText.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
}

// What the game said about the journal: why a resume did not happen.
std::string JournalLog(const TestLogSink& log) {
    std::string said;
    for (const std::string& line : log.Lines())
        if (line.find(StageJournal::kFileName) != std::string::npos) said += "\n" + line;
    return said;
}

// Waits, at most 30 s, until the game has replaced the journal it started with.
void WaitForJournalOtherThan(const std::string& dir, const std::string& before) {
    for (int waited = 0; waited < 3000; ++waited) {
        std::string now = test::ReadRaw(dir + "/" + StageJournal::kFileName);
        if (!now.empty() && now != before) return;
        ::usleep(10'000);
    }
}

class ResumeKillTest : public ::testing::TestWithParam<int> {};

TEST_P(ResumeKillTest, EveryKillResumesAtTheLastWrittenTurn) {
    test::TempDir temp;
    const std::string dir = temp.File("data");
    RegisterGameScenes();
    {
        // A returning player past the tutorial, with jewels for a revive.
        test::TestWorld w(1, test::GameLibrary(), dir);
        SaveDataManager::SetKey(test::kTestKey);
        SaveDataManager::LoadGameData();
        SaveDataManager::Data().IsClearTutorial = true;
        SaveDataManager::Data().Cash = 60;
        SaveDataManager::SaveNow();
    }
    std::mt19937 rng(20261225u + static_cast<unsigned>(GetParam()));
    const int kills = KillsPerShard();
    int resumed = 0, inFlight = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const std::string before = test::ReadRaw(dir + "/" + StageJournal::kFileName);
        pid_t child = StartGame(dir, GetParam() * 1000 + kill + 1);
        ASSERT_GT(child, 0);
        // The moment is drawn from when the new game has reached a stage, so a slow start-up
        // (a sanitised build on a busy machine) still lands the kills inside stages.
        WaitForJournalOtherThan(dir, before);
        ::usleep(std::uniform_int_distribution<int>(0, 1'900'000)(rng));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended by itself: " << status;

        std::string text = test::ReadRaw(dir + "/" + StageJournal::kFileName);
        std::string why;
        std::optional<ParsedJournal> journal = StageJournal::Parse(text, why);
        // Killed before a stage started, or while its first line was being replaced.
        if (!journal || journal->end) continue;
        std::optional<Json> expected;
        if (!journal->entries.empty() && StageJournal::IsHash(journal->entries.back()))
            expected = journal->entries.back();
        else if (!journal->entries.empty())
            ++inFlight;

        test::TestWorld w(7, test::GameLibrary(), dir);
        SaveDataManager::SetKey(test::kTestKey);
        TestLogSink log;
        w->LoadSceneNow("Splash");
        ASSERT_TRUE(w.StepUntil([&] { return w->ActiveScene() == "Main"; }, 600));
        w.Frames(2);
        GameObject* offer = w->Find("CanvasResume");
        ASSERT_TRUE(offer && offer->ActiveInHierarchy()) << text;
        ASSERT_TRUE(offer->Find("Panel/ButtonContinue")->GetComponent<Button>()->Click());
        w.Frames(2);
        ASSERT_EQ(w->ActiveScene(), "InGame") << text << JournalLog(log);
        ASSERT_TRUE(test::FilesStartingWith(w, "stage.journal.damaged").empty()) << text;
        ASSERT_NE(GameManager::Instance(), nullptr);
        if (expected) {
            EXPECT_EQ(BoardStateHash(), (*expected)["hash"]) << text;
            EXPECT_EQ(SaveDataManager::Data().Gold, (*expected)["gold"]) << text;
            EXPECT_EQ(SaveDataManager::Data().Cash, (*expected)["cash"]) << text;
            EXPECT_EQ(SaveDataManager::Data().Enchant, (*expected)["enchant"]) << text;
        }
        ++resumed;
        if (HasFailure()) return;
    }
    // Most kills land in a stage, not in the start-up.
    EXPECT_GE(resumed, kills / 3) << inFlight << " with a turn in flight";
    std::printf("resume kills: %d, resumed: %d, with a turn in flight: %d\n", kills, resumed,
                inFlight);
}

INSTANTIATE_TEST_SUITE_P(Shards, ResumeKillTest, ::testing::Range(0, kShards));

}  // namespace
}  // namespace gv
