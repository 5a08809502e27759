// The splash scene as the program starts it: the record is loaded by the splash script before
// the managers listed after it exist, and everything the player set must come back on the next
// start.

#include <gtest/gtest.h>

#include "SaveFileHelpers.h"
#include "persistence/SaveDataManager.h"
#include "persistence/SkillDataManager.h"
#include "persistence/SoundDataManager.h"
#include "platform/headless/RecordingAudio.h"
#include "presentation/SoundManager.h"
#include "progression/SkillManager.h"
#include "screens/SceneTemplates.h"

namespace gv {
namespace {

using test::DataPath;
using test::ReadRaw;
using test::WriteRaw;

class SplashStartTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    // One start of the program: the splash scene, run until the main menu.
    void Start() {
        SaveDataManager::SetKey(test::kTestKey);
        RegisterGameScenes();
        w->LoadSceneNow("Splash");
        w.Frames(3);
    }
    void Restart() {
        w.Restart();
        Start();
    }
    test::TestWorld w{7, test::GameLibrary()};
};

TEST_F(SplashStartTest, AFirstStartWritesTheSoundFileWithBothSwitchesOn) {
    EXPECT_EQ(ReadRaw(DataPath(w, "soundData.json")), R"({"IsBGMOn":true,"IsSoundOn":true})");
    ASSERT_NE(SoundManager::Instance(), nullptr);
    EXPECT_TRUE(SoundManager::Instance()->IsSoundOn());
    EXPECT_TRUE(SoundManager::Instance()->IsBGMOn());
}

TEST_F(SplashStartTest, SoundSwitchesAndPaidSkillLevelsSurviveRestarts) {
    SoundManager::Instance()->SetIsSoundOn(false);
    SoundManager::Instance()->SetIsBGMOn(false);
    SaveDataManager::Data().Gold = 1000;
    SaveDataManager::SaveData();
    SkillManager* skills = SkillManager::Instance();
    ASSERT_TRUE(skills && !skills->SkillList.empty());
    Skill& skill = *skills->SkillList.back();
    int before = skill.Level;
    int price = before * skill.UpgradePriceIncrement;
    skill.UpgradeSkill();
    ASSERT_EQ(skill.Level, before + 1);
    w.Frames(1);  // the every-frame save takes the gold with it

    for (int start = 0; start < 2; ++start) {
        Restart();
        ASSERT_NE(SoundManager::Instance(), nullptr);
        EXPECT_FALSE(SoundManager::Instance()->IsSoundOn());
        EXPECT_FALSE(SoundManager::Instance()->IsBGMOn());
        EXPECT_EQ(w.audio().musicVolume, 0);
        EXPECT_EQ(SkillManager::Instance()->SkillList.back()->Level, before + 1);
        EXPECT_EQ(SaveDataManager::Data().Gold, 1000 - price);
    }
    EXPECT_EQ(ReadRaw(DataPath(w, "soundData.json")), R"({"IsBGMOn":false,"IsSoundOn":false})");
    // The game record keeps its own keys: the levels live in their own file.
    EXPECT_EQ(SaveDataManager::ToJsonText(SaveDataManager::Data()).find("Levels"),
              std::string::npos);
}

TEST_F(SplashStartTest, ADamagedSkillFileIsKeptAsideAndTheCatalogueLevelsStand) {
    int catalogueLevel = SkillManager::Instance()->SkillList.front()->Level;
    WriteRaw(DataPath(w, "skillData.json"), "{\"Levels\":[\"x\"]}");
    Restart();
    EXPECT_EQ(SkillManager::Instance()->SkillList.front()->Level, catalogueLevel);
    EXPECT_EQ(test::FilesStartingWith(w, "skillData.json.damaged-").size(), 1u);
}

}  // namespace
}  // namespace gv
