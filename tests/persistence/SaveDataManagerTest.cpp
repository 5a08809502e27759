/*
 * Checks how the game record is stored, loaded, repaired and recovered, using real files in each
 * test's own data directory. Most tests write bytes or JSON there, call LoadGameData, then compare
 * the record in memory, the files left behind and the log lines. SaveDataManager is used through
 * static calls, so the key and the record are shared state: a key must be set before anything is
 * encrypted, and a load must come before a save can write. The last suite swaps the file port for
 * a counting wrapper and steps a test clock frame by frame to see when writes happen and which of
 * them ask for a sync.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "SaveFileHelpers.h"
#include "engine/Log.h"
#include "platform/files/DiskFiles.h"
#include "persistence/RecordJson.h"
#include "persistence/SaveDataManager.h"
#include "persistence/SaveKey.h"
#include "persistence/SoundDataManager.h"
#include "presentation/SoundManager.h"
#include "progression/AchievementDataManager.h"

namespace gv {
namespace {

using test::DataPath;
using test::ReadRaw;
using test::WriteRaw;

class SaveDataManagerTest : public ::testing::Test {
protected:
    // The key lives behind a static call and one test below switches to another key, so it is set
    // again before each test.
    void SetUp() override { SaveDataManager::SetKey(test::kTestKey); }
    test::TestWorld w;
};

TEST_F(SaveDataManagerTest, FirstStartWritesANewEncryptedRecordAndTheSoundFile) {
    w->CreateObject("Sound").AddComponent<SoundManager>();
    SaveDataManager::LoadGameData();

    std::string file = ReadRaw(DataPath(w, "data.json"));
    ASSERT_FALSE(file.empty());
    // One character outside the Base64 alphabet, a line break included, fails this check.
    EXPECT_EQ(
        file.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
        std::string::npos);
    std::string json = SaveDataManager::Decrypt(file);
    OrderedJson record = OrderedJson::parse(json);
    std::vector<std::string> keys;
    for (auto& [key, value] : record.items()) keys.push_back(key);
    // The vectors compare in order, so a key that is renamed, added, dropped or moved fails here.
    EXPECT_EQ(keys, (std::vector<std::string>{"IsClearTutorial",
                                              "ClearStageIndex",
                                              "Gold",
                                              "Cash",
                                              "Enchant",
                                              "AccumulateGold",
                                              "HealthLevel",
                                              "SpellDmgLevel",
                                              "DeathLevel",
                                              "EquipedWeaponIndex",
                                              "EquipedSkinIndex",
                                              "EquipedSkillIndex",
                                              "Weapons",
                                              "Skins",
                                              "HasUnlockWeapon",
                                              "HasUnlockRobe",
                                              "HasInfinityStageUnlock",
                                              "UnlockInfinityStage1",
                                              "UnlockInfinityStage2",
                                              "UnlockInfinityStage3",
                                              "RVCoolTime",
                                              "RVWatchCount",
                                              "LastTime"}));
    EXPECT_EQ(record["ClearStageIndex"], 1);
    // The starting skills (healing, shield, blast) are in the slots of a new record.
    EXPECT_EQ(record["EquipedSkillIndex"], OrderedJson::parse("[0,1,3]"));
    EXPECT_EQ(record["Weapons"].size(), 10u);
    EXPECT_EQ(record["Weapons"][0].dump(), R"({"IsPurchased":false,"IsUnlocked":false,"Level":0})");
    EXPECT_EQ(record["Skins"].size(), 7u);
    EXPECT_EQ(record["Skins"][0].dump(), R"({"IsPurchased":false,"Level":0})");
    // Nothing moves the test clock between the load and this line, so the stamp must equal its
    // present time to the character.
    EXPECT_EQ(record["LastTime"], SaveDataManager::FormatLocalTime(w.clock().UtcNow()));
    // What was written and what is held in memory must serialize to the same text.
    EXPECT_EQ(json, SaveDataManager::ToJsonText(SaveDataManager::Data()));

    EXPECT_EQ(ReadRaw(DataPath(w, "soundData.json")), R"({"IsBGMOn":true,"IsSoundOn":true})");
    EXPECT_EQ(ReadRaw(DataPath(w, "achievementData.json")), R"({"AchievementIndexToShow":0})");
}

TEST_F(SaveDataManagerTest, GoldOutsideTheRangeIsRepairedOnLoad) {
    // A value above 1000000000 is cut to that limit and a negative one loses its sign, so -20
    // loads as 20. -2147483648 has no positive counterpart in a 32-bit int and must end at the
    // limit. 5000000000 does not fit an int either, yet for Gold it is capped, while an oversized
    // Cash counts as damage in a later test.
    const std::pair<const char*, int> cases[] = {
        {"1000000001", 1000000000}, {"-20", 20},
        {"5000000000", 1000000000}, {"-2147483648", 1000000000},
        {"1000000000", 1000000000}, {"0", 0}};
    for (const auto& [stored, loaded] : cases) {
        // The number is pasted in as text, so the file can hold values that the int in the table
        // could not.
        test::WriteRecordJson(w, std::string(R"({"Gold":)") + stored + "}");
        SaveDataManager::LoadGameData();
        EXPECT_EQ(SaveDataManager::Data().Gold, loaded) << stored;
    }
    // Saving repairs the record in memory as well: after the call Data() itself holds 7.
    SaveDataManager::Data().Gold = -7;
    SaveDataManager::SaveData();
    EXPECT_EQ(SaveDataManager::Data().Gold, 7);
}

TEST_F(SaveDataManagerTest, ReadsTolerantlyMissingKeysTakeNewRecordValues) {
    // Weapons2, Shiny and Future are unknown keys that must be skipped without harm. Weapons is
    // missing and Skins has one entry, so the loader has to fill them up to 10 and 7 entries.
    test::WriteRecordJson(
        w, R"({"Gold":5,"Weapons2":1,"Skins":[{"IsPurchased":true,"Level":3,"Shiny":1}],)"
           R"("EquipedSkillIndex":[2],"RVCoolTime":0.1,"Future":{"a":[1,2]}})");
    SaveDataManager::LoadGameData();
    const gv::SaveData& d = SaveDataManager::Data();
    EXPECT_EQ(d.Gold, 5);
    EXPECT_EQ(d.ClearStageIndex, 1);
    ASSERT_EQ(d.Weapons.size(), 10u);
    EXPECT_FALSE(d.Weapons[0].IsPurchased);
    ASSERT_EQ(d.Skins.size(), 7u);
    EXPECT_TRUE(d.Skins[0].IsPurchased);
    EXPECT_EQ(d.Skins[0].Level, 3);
    // A short slot list is padded with -1, not with the starting skills: [2] becomes 2, -1, -1,
    // while a record without the key gets 0, 1, 3.
    EXPECT_EQ(d.EquipedSkillIndex, (std::vector<int>{2, -1, -1}));
    EXPECT_FLOAT_EQ(d.RVCoolTime, 0.1f);
    // Floats are written as the shortest text that reads back.
    EXPECT_NE(SaveDataManager::ToJsonText(d).find(R"("RVCoolTime":0.1,)"), std::string::npos);
}

// The every-frame writer skips the tree; it must give the very bytes the tree dumps to.
TEST_F(SaveDataManagerTest, DirectWriterMatchesTheTreeByteForByte) {
    // The values cover zero, whole numbers, short fractions, very small and very large exponents,
    // and infinity and NaN. JSON has no number form for the last two, so both writers must agree
    // on what they put instead.
    const float floats[] = {0,
                            600,
                            0.1f,
                            -1.5f,
                            1e-7f,
                            -3.4e38f,
                            1e20f,
                            123456.78f,
                            std::numeric_limits<float>::infinity(),
                            std::nanf("")};
    gv::SaveData d = SaveDataManager::NewRecord();
    d.Gold = -5;
    // Twelve entries instead of the usual ten show that the writer follows the size of the vector,
    // not a fixed count.
    d.Weapons.resize(12);
    d.Weapons[3] = {true, true, 2147483647};
    d.EquipedSkillIndex = {4, -1, 2};
    // The texts cover an empty string, an ordinary stamp, and characters with JSON escapes (quote,
    // backslash, tab, a control byte) next to a non-ASCII letter.
    for (const char* text : {"", "2026-12-23 13:49:48 +0100", "quote \" back\\ tab\t \x01 ü"}) {
        d.LastTime = text;
        for (float f : floats) {
            d.RVCoolTime = f;
            // Sending -f through a second field tries the opposite sign of each value in the same
            // pass, such as -600 beside 600.
            d.RVWatchCount = -f;
            EXPECT_EQ(SaveDataManager::ToJsonText(d), DumpCompact(SaveDataManager::ToJson(d)))
                << f << " " << text;
        }
    }
    // The byte ff cannot occur in valid UTF-8. Both writers must get through it without throwing
    // and still give equal text.
    d.LastTime = "bad \xff utf-8";
    EXPECT_EQ(SaveDataManager::ToJsonText(d), DumpCompact(SaveDataManager::ToJson(d)));
}

TEST_F(SaveDataManagerTest, CoolTimeLosesTheWholeSecondsSinceLastTime) {
    double now = w.clock().UtcNow();
    std::string then = SaveDataManager::FormatLocalTime(now - 100);
    // The stamp lies 100 seconds back and the clock is moved 0.7 ahead, so a little over 100
    // seconds have passed. Taking off the fraction too would give about 499.3 instead of 500.
    w.clock().Set(now + 0.7);
    test::WriteRecordJson(w, R"({"RVCoolTime":600,"LastTime":")" + then + R"("})");
    SaveDataManager::LoadGameData();
    EXPECT_FLOAT_EQ(SaveDataManager::Data().RVCoolTime, 500);
}

TEST_F(SaveDataManagerTest, LocalTimeTextReadsBackExactly) {
    // The text form has no fractions of a second, so whole-second values are the ones that can
    // come back exactly.
    for (double t : {0.0, 1'800'000'000.0, 1'700'000'123.0, 2'000'000'000.0})
        EXPECT_EQ(SaveDataManager::ParseLocalTime(SaveDataManager::FormatLocalTime(t)), t);
    // The offset is part of the stamp: 13:49:48 at +0100 is 12:49:48 UTC, whatever zone the
    // machine running the test is in.
    EXPECT_EQ(SaveDataManager::ParseLocalTime("2026-12-23 13:49:48 +0100"), 1798030188.0);
    // Parsing has to use up the whole text: a missing offset is refused, and so is one stray
    // character after a complete stamp.
    for (const char* bad : {"", "yesterday", "2026-12-23 13:49:48", "2026-12-23 13:49:48 +0100x"})
        EXPECT_FALSE(SaveDataManager::ParseLocalTime(bad)) << bad;
}

TEST_F(SaveDataManagerTest, TheMonthFirstFormReadsAsLocalTime) {
    // This form carries no offset, so the expected value is built with mktime in the machine's own
    // zone instead of being a fixed number. tm counts years from 1900 and months from 0, which
    // makes 11 December.
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 11;
    tm.tm_mday = 23;
    tm.tm_hour = 13;
    tm.tm_min = 49;
    tm.tm_sec = 48;
    // A negative flag lets mktime work out whether daylight saving time applies on that date.
    tm.tm_isdst = -1;
    double oneFortyNine = static_cast<double>(std::mktime(&tm));
    EXPECT_EQ(SaveDataManager::ParseLocalTime("12/23/2026 1:49:48 PM"), oneFortyNine);
    // Twelve is the special hour of this form: 12:49:48 PM is just after noon, one hour before
    // 1:49:48 PM, and 12:49:48 AM on the 24th is 00:49:48, eleven hours after 13:49:48 on the
    // 23rd.
    EXPECT_EQ(SaveDataManager::ParseLocalTime("12/23/2026 12:49:48 PM"), oneFortyNine - 3600);
    EXPECT_EQ(SaveDataManager::ParseLocalTime("12/24/2026 12:49:48 AM"),
              oneFortyNine + 11 * 3600);
    // The hour must be 1 to 12, so 13 and 0 are refused, as are month 13, a missing AM or PM and
    // text after it.
    for (const char* bad : {"12/23/2026 13:49:48 PM", "12/23/2026 1:49:48", "13/23/2026 1:49:48 PM",
                            "12/23/2026 0:49:48 AM", "12/23/2026 1:49:48 PMx"})
        EXPECT_FALSE(SaveDataManager::ParseLocalTime(bad)) << bad;
}

// The time away, from LastTime to now, is taken off the cool time, which stays within one
// cooldown whatever the file says.
TEST_F(SaveDataManagerTest, TimeAwayCountsOnlyForwardAndTheCoolTimeStaysInRange) {
    double now = w.clock().UtcNow();
    // Writes the instant in the machine's local zone on a 12-hour clock, the same form and zone
    // the parser assumes for a stamp without an offset.
    auto monthFirst = [](double utc) {
        std::time_t t = static_cast<std::time_t>(utc);
        std::tm tm{};
        localtime_r(&t, &tm);
        char text[40];
        std::strftime(text, sizeof text, "%m/%d/%Y %I:%M:%S %p", &tm);
        return std::string(text);
    };
    // Each row is one load. With 600 left and a stamp 100 seconds old, 500 remain; a stamp in the
    // future counts as no time away, so 300 stays 300 and does not grow. 600 is the upper limit,
    // which is what 1e9 comes back as, and a stamp that cannot be parsed leaves the stored 250 as
    // it is.
    struct Case {
        const char* what;
        float coolTime;
        std::string lastTime;
        float expected;
    } cases[] = {
        {"our form", 600, SaveDataManager::FormatLocalTime(now - 100), 500},
        {"month first", 600, monthFirst(now - 100), 500},
        {"an hour in the future", 300, SaveDataManager::FormatLocalTime(now + 3600), 300},
        {"year 2099", 300, "2099-01-01 00:00:00 +0000", 300},
        {"year 9999", 300, "12/31/9999 11:59:59 PM", 300},
        {"a cool time past its range", 1e9f, SaveDataManager::FormatLocalTime(now), 600},
        {"unreadable stamp", 250, "someday", 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two keys are enough, since the loader fills in the rest from a new record.
        OrderedJson record;
        record["RVCoolTime"] = c.coolTime;
        record["LastTime"] = c.lastTime;
        test::WriteRecordJson(w, record.dump());
        SaveDataManager::LoadGameData();
        EXPECT_FLOAT_EQ(SaveDataManager::Data().RVCoolTime, c.expected);
    }
}

// An editor or a copy tool may add a line break; the record is not damaged by it.
TEST_F(SaveDataManagerTest, ARecordWithSurroundingWhitespaceLoads) {
    std::string text = SaveDataManager::Encrypt(R"({"Gold":1234})");
    for (const std::string& framed : {text + "\n", text + "\r\n", "  " + text + " \n\n"}) {
        WriteRaw(DataPath(w, "data.json"), framed);
        SaveDataManager::LoadGameData();
        EXPECT_EQ(SaveDataManager::Data().Gold, 1234);
        // The right gold alone proves little from the second pass on, because an earlier clean
        // load has left a backup with the same 1234. That nothing was set aside shows the framed
        // text itself was read.
        EXPECT_TRUE(test::FilesStartingWith(w, "data.json.damaged").empty());
    }
}

TEST_F(SaveDataManagerTest, EncryptAndDecryptRoundTripAndRejectForeignText) {
    std::string cipher = SaveDataManager::Encrypt(R"({"Gold":1})");
    EXPECT_EQ(SaveDataManager::Decrypt(cipher), R"({"Gold":1})");
    // Base64 packs three bytes into four characters and pads the last group, so a complete text
    // has a length divisible by four.
    EXPECT_EQ(cipher.size() % 4, 0u);
    EXPECT_EQ(SaveDataManager::Decrypt("not base64"), "");
    EXPECT_EQ(SaveDataManager::Decrypt("QUJD"), "");  // "ABC": not whole blocks
    // The result is compared with the plain text and not with an empty string, because decrypting
    // under a wrong key can end in valid padding by chance and return garbage.
    SaveDataManager::SetKey("another key of exactly 32 bytes!");
    EXPECT_NE(SaveDataManager::Decrypt(cipher), R"({"Gold":1})");
}

TEST_F(SaveDataManagerTest, SaveKeyComesFromTheEnvironmentAndIsNeverLogged) {
    TestLogSink log;
    ::setenv(kSaveKeyVariable, "short-secret", 1);
    // A value of twelve characters cannot be a 32-byte key, so the default is used. The next value
    // has exactly 32 characters and is taken as it is.
    EXPECT_EQ(SaveKeySetting(), kDefaultSaveKey);
    ::setenv(kSaveKeyVariable, "abcdefghijklmnopqrstuvwxyz012345", 1);
    EXPECT_EQ(SaveKeySetting(), "abcdefghijklmnopqrstuvwxyz012345");
    ::unsetenv(kSaveKeyVariable);
    EXPECT_EQ(SaveKeySetting(), kDefaultSaveKey);
    for (const std::string& line : log.Lines())
        EXPECT_EQ(line.find("short-secret"), std::string::npos);
    // The three calls together may name the variable in the log once; a good or an absent value
    // must not add a line of its own.
    EXPECT_EQ(log.Count(kSaveKeyVariable), 1);
}

// Each way a record can be damaged: it is kept aside, one line says so, a new record starts.
TEST_F(SaveDataManagerTest, DamagedRecordIsKeptAsideAndANewOneStarts) {
    // The cases fail at successively later steps of a load: Base64, cipher, JSON syntax, top-level
    // type, field types and int range. The wrong-key text is 24 characters with two of padding,
    // which is 16 bytes or one whole cipher block, so its length gives no reason to reject it.
    const std::pair<const char*, std::string> cases[] = {
        {"not Base64", "this is not base64!"},
        {"not Base64", "QUJDRA"},
        {"wrong key", "QUJDREVGR0hJSktMTU5PUA=="},
        {"not JSON", SaveDataManager::Encrypt("hello")},
        {"JSON array", SaveDataManager::Encrypt("[1,2]")},
        {"wrong type", SaveDataManager::Encrypt(R"({"Gold":"lots"})")},
        {"wrong entry", SaveDataManager::Encrypt(R"({"Weapons":[1]})")},
        {"int overflow", SaveDataManager::Encrypt(R"({"Cash":99999999999})")},
    };
    for (const auto& [label, bytes] : cases) {
        // Clears what the round before left. A backup would be restored in place of a new record,
        // and an older set-aside file would break the count of one.
        std::filesystem::remove_all(w.dir().File("data"));
        WriteRaw(DataPath(w, "data.json"), bytes);
        w.clock().Advance(1);
        TestLogSink log;
        SaveDataManager::LoadGameData();

        std::vector<std::string> aside = test::FilesStartingWith(w, "data.json.damaged-");
        ASSERT_EQ(aside.size(), 1u) << label;
        // The suffix comes from the world's clock in UTC, so a test can predict the name.
        EXPECT_EQ(aside[0], "data.json.damaged-" + RecordFile::UtcStamp(w.clock().UtcNow()))
            << label;
        EXPECT_EQ(ReadRaw(DataPath(w, aside[0])), bytes) << label;
        EXPECT_EQ(log.Count("data.json is damaged"), 1) << label;
        EXPECT_EQ(log.Count("started a new record"), 1) << label;
        EXPECT_EQ(SaveDataManager::Data().Gold, 0) << label;
        // The file on disk must be replaced as well, not just the record in memory: it decrypts
        // again and holds the starting stage 1.
        EXPECT_EQ(SaveDataManager::FromJsonText(
                      SaveDataManager::Decrypt(ReadRaw(DataPath(w, "data.json"))))
                      .ClearStageIndex,
                  1)
            << label;
    }
}

TEST_F(SaveDataManagerTest, DamagedRecordIsRecoveredFromTheLastCleanLoad) {
    SaveDataManager::LoadGameData();
    SaveDataManager::Data().Gold = 77;
    SaveDataManager::SaveData();
    SaveDataManager::LoadGameData();  // a clean load: kept as the backup
    EXPECT_EQ(ReadRaw(DataPath(w, "data.json.bak")), ReadRaw(DataPath(w, "data.json")));

    // This save does not touch the backup, which changes on a clean load. So the recovery below
    // gives 77, and the later 78 is lost with the damaged file.
    SaveDataManager::Data().Gold = 78;
    SaveDataManager::SaveData();
    WriteRaw(DataPath(w, "data.json"), "garbage");
    TestLogSink log;
    SaveDataManager::LoadGameData();
    EXPECT_EQ(SaveDataManager::Data().Gold, 77);
    EXPECT_EQ(log.Count("restored the last good record from data.json.bak"), 1);
    // The damaged file is set aside even when a backup could replace it.
    EXPECT_EQ(test::FilesStartingWith(w, "data.json.damaged-").size(), 1u);
    EXPECT_EQ(
        SaveDataManager::FromJsonText(SaveDataManager::Decrypt(ReadRaw(DataPath(w, "data.json"))))
            .Gold,
        77);
}

TEST_F(SaveDataManagerTest, ALostRecordIsRestoredFromTheBackupAndABlankOneNeverSaved) {
    SaveDataManager::Data().Gold = 55;
    SaveDataManager::SaveData();  // before the load: the blank record must not be written
    EXPECT_FALSE(w->Files()->Exists("data.json"));

    SaveDataManager::LoadGameData();
    // The load has put a new record in memory, so the 55 set before it is gone and has to be set
    // again.
    SaveDataManager::Data().Gold = 55;
    SaveDataManager::SaveData();
    // This second load is what creates the backup that both rounds below restore from.
    SaveDataManager::LoadGameData();
    // Each round ends with data.json written back, so the second round again starts from a good
    // file.
    for (const char* lost : {"empty", "missing"}) {
        if (std::string(lost) == "empty")
            WriteRaw(DataPath(w, "data.json"), "");
        else
            std::filesystem::remove(DataPath(w, "data.json"));
        TestLogSink log;
        SaveDataManager::LoadGameData();
        EXPECT_EQ(SaveDataManager::Data().Gold, 55) << lost;
        EXPECT_EQ(log.Count("is missing or empty; restored the last good record"), 1) << lost;
        EXPECT_EQ(SaveDataManager::FromJsonText(SaveDataManager::Decrypt(
                      ReadRaw(DataPath(w, "data.json")))).Gold, 55) << lost;
    }
}

// Something that exists but cannot be read (here a directory in its place) is not a new player.
TEST_F(SaveDataManagerTest, AnUnreadableRecordIsKeptAsideNotOverwritten) {
    // A directory exists under the record's name but cannot be read as a file, which keeps this
    // case apart from the missing and empty ones.
    std::filesystem::create_directories(DataPath(w, "data.json"));
    WriteRaw(DataPath(w, "data.json/inside"), "keep me");
    TestLogSink log;
    SaveDataManager::LoadGameData();
    EXPECT_EQ(log.Count("data.json is damaged (cannot be read)"), 1);
    std::vector<std::string> aside = test::FilesStartingWith(w, "data.json.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    // The directory is moved as a whole, with what was inside it.
    EXPECT_EQ(ReadRaw(DataPath(w, aside[0] + "/inside")), "keep me");
    EXPECT_FALSE(SaveDataManager::Decrypt(ReadRaw(DataPath(w, "data.json"))).empty());
}

TEST_F(SaveDataManagerTest, DamagedPlainFilesAreKeptAsideWithTheirDefaults) {
    // The text breaks off after a readable IsBGMOn of false. Both switches are still expected on,
    // so nothing is taken over from a file that fails to parse.
    WriteRaw(DataPath(w, "soundData.json"), R"({"IsBGMOn":false,"IsSoundOn":)");
    WriteRaw(DataPath(w, "achievementData.json"), R"({"AchievedStage":"3"})");
    TestLogSink log;
    SaveDataManager::LoadGameData();
    EXPECT_TRUE(SoundDataManager::Data().IsBGMOn);
    EXPECT_TRUE(SoundDataManager::Data().IsSoundOn);
    EXPECT_FALSE(AchievementDataManager::Data().AchievedStage);
    EXPECT_EQ(test::FilesStartingWith(w, "soundData.json.damaged-").size(), 1u);
    EXPECT_EQ(test::FilesStartingWith(w, "achievementData.json.damaged-").size(), 1u);
    EXPECT_EQ(log.Count("soundData.json is damaged"), 1);
    EXPECT_EQ(log.Count("achievementData.json is damaged"), 1);
}

TEST_F(SaveDataManagerTest, StageRewardRecordSurvivesTheLoadThatSavesTheGameRecord) {
    WriteRaw(DataPath(w, "achievementData.json"),
             R"({"AchievementIndexToShow":3,"AchievedStage":[1,2,3],"ShowStamp":[3]})");
    SaveDataManager::LoadGameData();  // no game record yet: a new one is saved at once
    // The bytes must be the same as before: filling in defaults or saving the other record may not
    // alter this file.
    EXPECT_EQ(ReadRaw(DataPath(w, "achievementData.json")),
              R"({"AchievementIndexToShow":3,"AchievedStage":[1,2,3],"ShowStamp":[3]})");
    EXPECT_EQ(AchievementDataManager::Data().AchievedStage, (std::vector<int>{1, 2, 3}));
}

TEST_F(SaveDataManagerTest, UnchangedRecordsAreNotRewritten) {
    SaveDataManager::LoadGameData();
    // The inode number tells whether a file was replaced: the test expects a real save to put a
    // new file in its place and a skipped one to leave the number as it was.
    ino_t record = test::Inode(DataPath(w, "data.json"));
    ino_t rewards = test::Inode(DataPath(w, "achievementData.json"));
    SaveDataManager::SaveData();
    EXPECT_EQ(test::Inode(DataPath(w, "data.json")), record);

    SaveDataManager::Data().Gold += 1;
    SaveDataManager::SaveData();
    EXPECT_NE(test::Inode(DataPath(w, "data.json")), record);
    EXPECT_EQ(test::Inode(DataPath(w, "achievementData.json")), rewards);
    EXPECT_EQ(
        SaveDataManager::FromJsonText(SaveDataManager::Decrypt(ReadRaw(DataPath(w, "data.json"))))
            .Gold,
        1);
}

}  // namespace
}  // namespace gv

namespace gv {
namespace {

// Counts the writes that ask for a sync; everything else goes to the real directory.
class SyncCountingFiles : public IFiles {
public:
    explicit SyncCountingFiles(std::string root) : disk(std::move(root)) {}
    std::optional<std::string> Read(const std::string& name) override { return disk.Read(name); }
    // Counts before the disk is asked, so a write that fails is counted too. The conditional picks
    // the counter itself, not its value, which is why it can be added to.
    bool Write(const std::string& name, const std::string& bytes, bool durable) override {
        (durable ? synced : unsynced) += 1;
        return disk.Write(name, bytes, durable);
    }
    // Appends, renames and removals are passed on uncounted, so the two write counters speak of
    // Write calls alone.
    bool Append(const std::string& name, const std::string& bytes) override {
        return disk.Append(name, bytes);
    }
    bool Exists(const std::string& name) override { return disk.Exists(name); }
    bool Remove(const std::string& name) override { return disk.Remove(name); }
    bool Rename(const std::string& from, const std::string& to) override {
        return disk.Rename(from, to);
    }
    bool MakeDirectory(const std::string& name) override { return disk.MakeDirectory(name); }
    void Flush() override {
        flushes += 1;
        disk.Flush();
    }
    std::string Root() const override { return disk.Root(); }

    int synced = 0, unsynced = 0, flushes = 0;

private:
    DiskFiles disk;
};

TEST(SaveDataSyncTest, TheClockIsWrittenOnceASecondAndProgressAtOnce) {
    test::TestWorld w;
    SaveDataManager::SetKey(test::kTestKey);
    // The world takes ownership of the wrapper, and the reference stays usable only while it
    // remains the installed port. It writes to the same data directory that ReadRaw looks into.
    auto& files = static_cast<SyncCountingFiles&>(
        w->SetPort<IFiles>(std::make_unique<SyncCountingFiles>(w.dir().File("data"))));
    SaveDataManager::LoadGameData();
    // Drops the writes made by the load itself from the counts.
    files.synced = files.unsynced = 0;
    // Plays n frames of a sixtieth of a second each. The clock moves after the save, so when the
    // call returns, the stamp in memory is still the one the last frame tried to save.
    auto frames = [&](int n) {
        for (int frame = 0; frame < n; ++frame) {
            SaveDataManager::StampLastTime();
            SaveDataManager::Data().RVCoolTime -= 1.0f / 60.0f;
            SaveDataManager::SaveData();
            w.clock().Advance(1.0 / 60.0);
        }
    };
    frames(120);  // two seconds in which only the clock moved
    // A range and not an exact number, because where the frames fall against the second boundaries
    // decides how many writes fit into two seconds.
    EXPECT_GE(files.unsynced, 1);
    EXPECT_LE(files.unsynced, 3);
    EXPECT_EQ(files.synced, 0) << "the clock alone is not worth a sync";

    // Progress reaches the file in the frame it changed, clock and all, and is synced.
    files.synced = files.unsynced = 0;
    SaveDataManager::Data().Gold = 77;
    frames(1);
    EXPECT_EQ(files.synced, 1);
    EXPECT_EQ(files.unsynced, 0);
    gv::SaveData onDisk = SaveDataManager::FromJsonText(SaveDataManager::Decrypt(
        ReadRaw(DataPath(w, SaveDataManager::kFileName))));
    EXPECT_EQ(onDisk.Gold, 77);
    EXPECT_EQ(onDisk.LastTime, SaveDataManager::Data().LastTime);

    // While a stage's journal holds the takings, they wait for the clock's second; any other
    // progress still goes at once.
    SaveDataManager::SetTakingsJournaled(true);
    files.synced = files.unsynced = 0;
    // These three fields are the takings that may wait while the journal holds them.
    SaveDataManager::Data().Gold += 5;
    SaveDataManager::Data().AccumulateGold += 5;
    SaveDataManager::Data().Enchant += 1;
    frames(30);
    EXPECT_EQ(files.synced + files.unsynced, 0);
    // With the 30 frames before, this makes 61, just over a second after the last write, so the
    // delayed record is due once.
    frames(31);
    EXPECT_EQ(files.synced, 1) << "written with the clock, synced as progress";
    SaveDataManager::Data().Gold += 5;
    // The stage index is not one of the takings, so it forces a write in this very frame, and the
    // count goes from 1 to 2.
    SaveDataManager::Data().ClearStageIndex += 1;
    frames(1);
    EXPECT_EQ(files.synced, 2);
    // Without the journal, gold by itself is again reason enough to write at once.
    SaveDataManager::SetTakingsJournaled(false);
    SaveDataManager::Data().Gold += 5;
    frames(1);
    EXPECT_EQ(files.synced, 3);

    // Pause and stage end write and sync at once, even when only the clock moved.
    files.synced = files.unsynced = 0;
    SaveDataManager::Data().RVCoolTime -= 0.5f;
    SaveDataManager::SaveNow();
    EXPECT_EQ(files.synced, 1);
    SaveDataManager::FlushToDisk();
    // The counter has not been reset since the start, so this also shows that no earlier step
    // asked for a flush.
    EXPECT_EQ(files.flushes, 1);
}

}  // namespace
}  // namespace gv
