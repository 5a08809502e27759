// Files that went wrong on the player's device or in the authored data: each is kept aside under
// a name of its own, said once, and never taken for something it is not.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "SaveFileHelpers.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Text.h"
#include "persistence/SaveDataManager.h"
#include "persistence/SaveProblemNotice.h"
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

// The same seen by the player: one short line on screen when saving starts to fail, one log
// line, a retry once a second rather than every frame, and the progress written once it can be.
TEST(BrokenFiles, ARecordThatCannotBeWrittenIsShownOnceAndWrittenWhenItCan) {
    test::TestWorld w;
    SaveDataManager::SetKey(test::kTestKey);
    SaveDataManager::LoadGameData();
    const std::string dir = DataPath(w, "");
    TestLogSink log;
    fs::remove_all(dir);
    WriteRaw(dir.substr(0, dir.size() - 1), "a file where the folder was");
    for (int frame = 0; frame < 120; ++frame) {
        SaveDataManager::Data().Gold += 1;  // progress every frame
        SaveDataManager::SaveData();
        w.clock().Advance(1.0 / 60);
        w.Frames(1);
    }
    EXPECT_EQ(log.Count("Could not write"), 1);
    GameObject* notice = w->Find(SaveProblemNotice::kName);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetComponentInChildren<Text>()->text, SaveProblemNotice::kText);
    w.Frames(60 * 8);
    EXPECT_EQ(w->Find(SaveProblemNotice::kName), nullptr) << "the line goes after a few seconds";

    fs::remove(dir.substr(0, dir.size() - 1));
    fs::create_directories(dir);
    w.clock().Advance(1.0);
    SaveDataManager::SaveData();
    EXPECT_EQ(
        SaveDataManager::FromJsonText(SaveDataManager::Decrypt(ReadRaw(DataPath(w, "data.json"))))
            .Gold,
        120);
    EXPECT_EQ(w->Find(SaveProblemNotice::kName), nullptr) << "said once";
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
// it plays headless or by itself, and wherever play first meets the file: a catalogue read at
// the start, a card table or a stage read when a stage is dealt, a screen naming a picture that
// is not there.
TEST(BrokenFiles, BrokenAuthoredDataExitsWithTwoOnEveryPath) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* mode;
        const char* message;
    } cases[] = {
        {"Catalogues/Skills.json", "\"SkillKind\": \"Heal\"", "\"SkillKind\": \"Hele\"",
         "--autoplay --stages 1-1", "Skills.json: key \"SkillKind\""},
        {"Catalogues/Skills.json", "\"SkillKind\": \"Heal\"", "\"SkillKind\": \"Hele\"",
         "--frames 600", "Skills.json: key \"SkillKind\""},
        {"CardTables/General.json", "\"CardName\": \"GoldCard\",", "", "--autoplay --stages 1-1",
         "General.json: key \"CardName\" in Cards/0: expected a card type name"},
        {"Stages/Crypt1.json", "\"MaxTurnCount\": ", "\"MaxTurnCount\": \"many\", \"x\": ",
         "--autoplay --stages 1-1", "Crypt1.json: key \"MaxTurnCount\""},
        {"Prefabs/Scenes/Main.json", "\"ui/Banner\"", "\"ui/Baner\"", "--frames 600",
         "Main.json: key \"sprite\": expected a picture under art/, found \"ui/Baner\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.mode);
        test::TempDir temp;
        fs::copy(GV_SOURCE_DATA_DIR, temp.File("assets"), fs::copy_options::recursive);
        std::string text = ReadRaw(temp.File("assets/") + c.file);
        size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.from).size(), c.to);
        WriteRaw(temp.File("assets/") + c.file, text);
        std::string command = std::string(GV_GAME_BINARY) + " --headless " + c.mode + " --assets " +
                              temp.File("assets") + " --data-dir " + temp.File("data") +
                              " --seed 3 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        int status = ::pclose(pipe);
        EXPECT_EQ(WEXITSTATUS(status), 2) << output;
        EXPECT_NE(output.find("gloomvault: broken game data: "), std::string::npos) << output;
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
    }
}

}  // namespace
}  // namespace gv
