// The game program itself: flags, exit codes and broken data, run as a child process.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TestWorld.h"

namespace gv {
namespace {

struct ProgramRun {
    int code;
    std::string output;
};

// Runs the binary through the shell with stderr merged into stdout, so a test can search both
// streams in one string. args is pasted in as shell text and therefore splits at spaces. The
// output is read to its end before pclose waits for the child and collects its status.
ProgramRun RunGame(const std::string& args) {
    std::string command = std::string(GV_GAME_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    int status = pclose(pipe);
    // A child ended by a signal has no exit code. It is reported as -1, which matches none of the
    // codes expected below.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(Program, HeadlessRunsTheGivenFramesAndExitsCleanly) {
    test::TempDir dir;
    ProgramRun run = RunGame("--headless --frames 30 --seed 3 --data-dir " + dir.Path());
    EXPECT_EQ(run.code, 0) << run.output;
}

TEST(Program, TheAutoplayPlaysOnAThrowawayRecordAndReplaysItsRecording) {
    test::TempDir home;
    // Assignments in front of a shell command apply to that child alone. With HOME inside the
    // temporary directory, a .local folder created under it becomes visible to the check further
    // down.
    std::string env = "HOME=" + home.Path() + " XDG_DATA_HOME= GLOOMVAULT_DATA_DIR= ";
    std::string session = home.File("session.jsonl");
    // The launcher line carries the environment; the binary path follows it.
    std::string command = env + std::string(GV_GAME_BINARY) +
                          " --headless --autoplay --stages 1-1 --seed 7 --record " + session +
                          " 2>/dev/null";
    // RunGame does not fit here, because the environment must come before the binary path and
    // stderr is discarded. That leaves stdout alone in output, so its very first character can be
    // tested.
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    // rfind with start position 0 can match only at the beginning, which makes it a prefix test.
    EXPECT_EQ(output.rfind("{", 0), 0u) << "one JSON line per stage first: " << output;
    EXPECT_NE(output.find("\"stage\":1"), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(home.Path() + "/.local")) << "the player's record is untouched";
    // pclose has already waited for the first process to end, so the recording is complete when
    // this second process reads it.
    ProgramRun replay = RunGame("--replay " + session);
    EXPECT_EQ(replay.code, 0) << replay.output;
    EXPECT_NE(replay.output.find("replay: every turn matched"), std::string::npos) << replay.output;
}

TEST(Program, AnUnknownFlagPrintsOneLineAndTheUsageWithCode2) {
    ProgramRun run = RunGame("--bogus");
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.output.rfind("gloomvault: unknown flag --bogus\nusage: gloomvault", 0), 0u)
        << run.output;
    EXPECT_NE(RunGame("--help").output.find("--headless"), std::string::npos);
}

TEST(Program, BrokenDataStopsTheGameNamingTheFile) {
    // Data is read at first use; the settings are read as the game starts.
    test::TempDir assets, data;
    // The text stops after the colon, so it cannot parse. The temporary stream is destroyed at the
    // end of the statement, which flushes and closes the file before the game starts.
    std::ofstream(assets.Path() + "/settings.json") << R"({"serviceUrl": )";
    ProgramRun run = RunGame("--headless --frames 1 --assets " + assets.Path() + " --data-dir " + data.Path());
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.output.find("broken game data"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("settings.json: not valid JSON"), std::string::npos) << run.output;
}

// Files are read when play first needs them: a broken one met on the way stops the game the same
// way, with or without the autoplay, rather than playing on with a card or a screen missing.
TEST(Program, BrokenDataMetDuringPlayStopsTheGameNamingFileAndKey) {
    // Each row replaces the first occurrence of from in file with to, runs the game with args and
    // looks for message in the output. The second row turns "MaxTurnCount": N into "MaxTurnCount":
    // "many", "x": N, so the file stays valid JSON and only the type of the value is wrong.
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* args;
        const char* message;
    } cases[] = {
        {"CardTables/General.json", "\"CardName\": \"GoldCard\",", "", "--autoplay --stages 1-1",
         "General.json: key \"CardName\" in Cards/0: expected a card type name"},
        {"Stages/Crypt1.json", "\"MaxTurnCount\": ", "\"MaxTurnCount\": \"many\", \"x\": ",
         "--autoplay --stages 1-1", "Crypt1.json: key \"MaxTurnCount\""},
        {"Prefabs/Scenes/Main.json", "\"ui/Banner\"", "\"ui/Baner\"", "--frames 600",
         "Main.json: key \"sprite\": expected a picture under art/, found \"ui/Baner\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        test::TempDir assets, data;
        // Each row damages its own copy of the data, so the source directory stays unchanged and
        // one row's damage cannot cause the next row's error.
        std::filesystem::copy(GV_SOURCE_DATA_DIR, assets.Path(),
                              std::filesystem::copy_options::recursive);
        std::string path = assets.Path() + "/" + c.file;
        std::ifstream in(path);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        size_t at = text.find(c.from);
        // Stops the test when the authored data no longer contains the text to replace. Without
        // this a row would run the game on undamaged data and fail for a misleading reason.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::strlen(c.from), c.to);
        std::ofstream(path, std::ios::trunc) << text;
        ProgramRun run = RunGame(std::string("--headless --seed 3 ") + c.args + " --assets " +
                                 assets.Path() + " --data-dir " + data.Path());
        EXPECT_EQ(run.code, 2) << run.output;
        EXPECT_NE(run.output.find("gloomvault: broken game data: "), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

}  // namespace
}  // namespace gv
