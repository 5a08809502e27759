// The game record must stay readable by tools nobody here wrote: the command-line cipher and
// base64 programs produce and read exactly the file format.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "SaveFileHelpers.h"
#include "persistence/SaveDataManager.h"

namespace gv {
namespace {

// openssl takes its key as hex digits, two for each byte: the character 0 is byte 0x30 and gives
// "30". The loop variable is unsigned so that bytes from 0x80 up do not become negative indexes.
std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Zero means success. For a pipeline the shell reports the status of its last command only.
int Shell(const std::string& command) {
    return std::system(command.c_str());
}

class SaveInteropTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so a machine without the tools does
        // not report a failure.
        if (Shell("command -v openssl >/dev/null && command -v base64 >/dev/null") != 0)
            GTEST_SKIP() << "openssl or base64 is not installed";
        SaveDataManager::SetKey(test::kTestKey);
    }
    test::TestWorld w;
};

TEST_F(SaveInteropTest, ARecordEncryptedByTheCommandLineToolLoads) {
    std::string plain = w.dir().File("plain.json");
    test::WriteRaw(plain, R"({"IsClearTutorial":true,"ClearStageIndex":9,"Gold":1234,"Cash":56,)"
                          R"("Weapons":[{"IsPurchased":true,"IsUnlocked":false,"Level":4}]})");
    std::string record = test::DataPath(w, "data.json");
    // Writing an empty file first creates the data directory, which the shell's redirection would
    // not do.
    test::WriteRaw(record, "");
    // The -w0 option keeps the Base64 text on one line. A failure of openssl would not show in
    // this status, but the loaded values below would reveal it.
    ASSERT_EQ(Shell("openssl enc -aes-256-ecb -K " + Hex(test::kTestKey) + " -in " + plain +
                    " | base64 -w0 > " + record),
              0);

    SaveDataManager::LoadGameData();
    const gv::SaveData& d = SaveDataManager::Data();
    EXPECT_TRUE(d.IsClearTutorial);
    EXPECT_EQ(d.ClearStageIndex, 9);
    EXPECT_EQ(d.Gold, 1234);
    EXPECT_EQ(d.Cash, 56);
    EXPECT_TRUE(d.Weapons[0].IsPurchased);
    EXPECT_EQ(d.Weapons[0].Level, 4);
    EXPECT_TRUE(test::FilesStartingWith(w, "data.json.damaged").empty());
}

TEST_F(SaveInteropTest, TheGamesRecordDecryptsWithTheCommandLineTool) {
    SaveDataManager::LoadGameData();
    SaveDataManager::Data().Gold = 4321;
    SaveDataManager::Data().RVCoolTime = 12.5f;
    SaveDataManager::SaveData();

    std::string out = w.dir().File("out.json");
    ASSERT_EQ(Shell("base64 -d " + test::DataPath(w, "data.json") +
                    " | openssl enc -d -aes-256-ecb -K " + Hex(test::kTestKey) + " > " + out),
              0);
    // Nothing has changed the record since the save, so the decrypted file must match its text
    // byte for byte.
    EXPECT_EQ(test::ReadRaw(out), SaveDataManager::ToJsonText(SaveDataManager::Data()));
    EXPECT_NE(test::ReadRaw(out).find(R"("Gold":4321,)"), std::string::npos);
}

}  // namespace
}  // namespace gv
