// Files that went wrong on the player's device or in the authored data: each is kept aside under
// a name of its own, said once, and never taken for something it is not.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "SaveFileHelpers.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "persistence/SaveDataManager.h"
#include "platform/files/DiskFiles.h"
#include "platform/files/FilePrefs.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using test::DataPath;
using test::ReadRaw;
using test::WriteRaw;

TEST(BrokenFiles, ADamagedBackupIsKeptAsideAndNotOverwrittenByTheNextStart) {
    test::TestWorld w;
    SaveDataManager::SetKey(test::kTestKey);
    WriteRaw(DataPath(w, "data.json"), "not a record");
    WriteRaw(DataPath(w, "data.json.bak"), "not a record either");
    SaveDataManager::LoadGameData();
    w.Restart();
    SaveDataManager::SetKey(test::kTestKey);
    SaveDataManager::LoadGameData();  // a clean load refreshes the backup
    std::vector<std::string> kept = test::FilesStartingWith(w, "data.json.bak.damaged-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadRaw(DataPath(w, kept[0])), "not a record either");
    EXPECT_EQ(test::FilesStartingWith(w, "data.json.damaged-").size(), 1u);
}

TEST(BrokenFiles, EachDamagedPreferenceFileIsKeptUnderItsOwnName) {
    test::TempDir temp;
    DiskFiles files(temp.File("data"));
    for (const char* text : {"{broken", "[also broken]"}) {
        files.Write("prefs.json", text);
        FilePrefs prefs(files);
        EXPECT_FALSE(prefs.HasKey("GDPRAgreement"));
    }
    std::vector<std::string> kept;
    for (const auto& e : fs::directory_iterator(temp.File("data")))
        if (e.path().filename().string().rfind("prefs.json.damaged", 0) == 0)
            kept.push_back(ReadRaw(e.path().string()));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"[also broken]", "{broken"}));
}

TEST(BrokenFiles, WritesAKillCutShortAreClearedAtStart) {
    test::TempDir temp;
    WriteRaw(temp.File("data/data.json.tmp"), "half a rec");
    WriteRaw(temp.File("data/data.json"), "kept");
    DiskFiles files(temp.File("data"));
    EXPECT_FALSE(fs::exists(temp.File("data/data.json.tmp")));
    EXPECT_EQ(files.Read("data.json"), "kept");
}

// Running as root ignores permissions; the directory is replaced by a file instead, which
// refuses every write for anyone.
TEST(BrokenFiles, AnUnwritableDataDirectoryIsSaidOnceAndRetriedQuietly) {
    test::TempDir temp;
    DiskFiles files(temp.File("data"));
    TestLogSink log;
    fs::remove_all(temp.File("data"));
    WriteRaw(temp.File("data"), "a file where the folder was");
    for (int save = 0; save < 50; ++save) EXPECT_FALSE(files.Write("data.json", "record"));
    EXPECT_EQ(log.Count("Could not write"), 1);
    EXPECT_TRUE(files.WriteFailing());
    fs::remove(temp.File("data"));
    fs::create_directories(temp.File("data"));
    EXPECT_TRUE(files.Write("data.json", "record"));
    EXPECT_FALSE(files.WriteFailing());
    EXPECT_EQ(log.Count("works again"), 1);
}

TEST(BrokenFiles, ATemplateNestedFarTooDeepIsRefusedNamingItsFile) {
    test::TempDir temp;
    std::string deep;
    constexpr int kLevels = 100000;
    deep.reserve(kLevels * 32);
    for (int i = 0; i < kLevels; ++i) deep += R"({"name":"a","children":[)";
    deep += R"({"name":"leaf"})";
    for (int i = 0; i < kLevels; ++i) deep += "]}";
    WriteRaw(temp.File("Prefabs/Deep.json"), deep);
    std::shared_ptr<ResourceLibrary> library;
    try {
        library = ResourceLibrary::LoadDirectory(temp.Path());
        library->IsTemplate("Prefabs/Deep");
        FAIL() << "the deep template was taken";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find("Deep.json"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("\"children\""), std::string::npos) << error.what();
    }
}

// Broken authored data stops the game with the file and the key named and exit code 2, whether
// it plays in a window, headless, or by itself.
TEST(BrokenFiles, BrokenAuthoredDataExitsWithTwoOnEveryPath) {
    test::TempDir temp;
    fs::copy(GV_SOURCE_DATA_DIR, temp.File("assets"), fs::copy_options::recursive);
    // A skill of a kind the game does not know, met when the skill catalogue is read.
    std::string skills = ReadRaw(temp.File("assets/Catalogues/Skills.json"));
    size_t at = skills.find("\"SkillKind\": \"Heal\"");
    ASSERT_NE(at, std::string::npos);
    skills.replace(at, std::string("\"SkillKind\": \"Heal\"").size(), "\"SkillKind\": \"Hele\"");
    WriteRaw(temp.File("assets/Catalogues/Skills.json"), skills);
    for (const char* mode : {"--autoplay --stages 1-1", "--frames 600"}) {
        SCOPED_TRACE(mode);
        std::string command = std::string(GV_GAME_BINARY) + " --headless " + mode + " --assets " +
                              temp.File("assets") + " --data-dir " + temp.File("data") +
                              " --seed 3 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        int status = ::pclose(pipe);
        EXPECT_EQ(WEXITSTATUS(status), 2) << output;
        EXPECT_NE(output.find("Skills.json"), std::string::npos) << output;
        EXPECT_NE(output.find("SkillKind"), std::string::npos) << output;
    }
}

}  // namespace
}  // namespace gv
