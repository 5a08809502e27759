// The stat and skill screens of the "Skill" scene, pressed through their real buttons.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persistence/SaveDataManager.h"
#include "presentation/SoundManager.h"
#include "progression/PlayerStatManager.h"
#include "progression/SkillManager.h"
#include "screens/MenuArt.h"
#include "screens/MenuScenes.h"
#include "screens/PlayerStatUIController.h"
#include "screens/SkillDetailUIController.h"
#include "screens/SkillUIController.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

// A test first sets the record through data and then calls Enter(). Changes made after that need a
// stepped frame before the texts and buttons follow them.
struct SkillScene : ::testing::Test {
    test::TestWorld w{7, test::GameLibrary()};
    // The comma expression loads the record before the reference is bound, so data is ready when
    // the test body begins.
    SaveData& data = (SaveDataManager::LoadGameData(), SaveDataManager::Data());
    PlayerStatManager* stats = nullptr;

    void Enter() {
        // The managers are created before the scene is loaded, because its screens work through
        // them. The frame at the end lets the screens fill in their texts.
        w->CreateObject("Sound").AddComponent<SoundManager>();
        stats = &w->CreateObject("Stats").AddComponent<PlayerStatManager>();
        w->CreateObject("Skills").AddComponent<SkillManager>();
        RegisterMenuScenes();
        w->LoadSceneNow("Skill");
        w.Frames(1);
    }
    // The path must exist, as the result is dereferenced unchecked. Hidden objects are found too,
    // which the checks with Shown() rely on.
    GameObject& Panel(const char* path) { return *w->Find("Skill")->Find(path); }
    std::string TextAt(const char* path) { return Panel(path).GetComponent<Text>()->text; }
    Button& ButtonAt(const char* path) { return *Panel(path).GetComponent<Button>(); }
    // Asks about the whole chain of parents, so a widget inside a closed panel counts as hidden.
    bool Shown(const char* path) { return Panel(path).ActiveInHierarchy(); }
};

constexpr const char* kStats = "CanvasSkill/PanelStats/";

TEST_F(SkillScene, ANewPlayerSeesLevelOneOfEveryStatAndCannotPay) {
    Enter();
    for (const char* row : {"RowHealth", "RowSpellDmg", "RowDeath"}) {
        std::string at = std::string(kStats) + row + "/";
        // The level shown is the stored level plus one: a new record holds 0 and reads LV.1.
        EXPECT_EQ(TextAt((at + "TextLevel").c_str()), "LV.1") << row;
        EXPECT_FALSE(ButtonAt((at + "ButtonUpgrade").c_str()).Click()) << row;
        EXPECT_TRUE(Shown((at + "ImageNotUpgradable").c_str())) << row;
    }
    // The denominator is 9 minus the stored level: 9 at level 0, 8 after the next upgrade and 3 at
    // level 6.
    EXPECT_EQ(TextAt("CanvasSkill/PanelStats/RowDeath/TextCurrent"), "1 / 9");
    EXPECT_EQ(TextAt("CanvasSkill/PanelStats/RowDeath/TextAfter"), "1 / 8");
}

TEST_F(SkillScene, UpgradesChargeTheirExactPricesAndTheRowFollowsTheLevel) {
    data.HealthLevel = 30;  // high enough to cost enchant stones too
    Enter();
    const std::string health = std::string(kStats) + "RowHealth/";
    // The prices are read at level 30, before the purchase moves the level on.
    int gold = stats->GetHealthUpgradeCoinPrice(), enchant = stats->GetHealthUpgradeEnchantPrice();
    ASSERT_GT(enchant, 0);
    data.Gold = gold;
    // The gold is exact and only the stones fall short, so the refusal can only come from the
    // second price.
    data.Enchant = enchant - 1;
    w.Frames(1);
    EXPECT_FALSE(ButtonAt((health + "ButtonUpgrade").c_str()).Click()) << "one enchant stone short";
    EXPECT_TRUE(Shown((health + "ImageNotUpgradable").c_str()));
    EXPECT_EQ(TextAt((health + "TextGoldPrice").c_str()), std::to_string(gold));
    EXPECT_EQ(TextAt((health + "TextEnchantPrice").c_str()), std::to_string(enchant));

    data.Enchant = enchant;
    // Asks for the health one level further on, before paying; the row must show this value as
    // current once the upgrade is done.
    int after = stats->GetHealthValue(0, 1);
    w.Frames(1);
    ASSERT_TRUE(ButtonAt((health + "ButtonUpgrade").c_str()).Click());
    EXPECT_EQ(data.Gold, 0);
    EXPECT_EQ(data.Enchant, 0);
    EXPECT_EQ(data.HealthLevel, 31);
    w.Frames(1);
    EXPECT_EQ(TextAt((health + "TextLevel").c_str()), "LV.32");
    EXPECT_EQ(TextAt((health + "TextCurrent").c_str()), std::to_string(after));

    const std::string death = std::string(kStats) + "RowDeath/";
    // The 7 gold left over prove that exactly the price is taken. Enchant is 0 by now, so this
    // upgrade needs gold alone.
    data.Gold = stats->GetDeathUpgradePrice() + 7;
    w.Frames(1);
    ASSERT_TRUE(ButtonAt((death + "ButtonUpgrade").c_str()).Click());
    EXPECT_EQ(data.Gold, 7);
    EXPECT_EQ(data.DeathLevel, 1);
}

TEST_F(SkillScene, DeathLevelSixIsTheMaximum) {
    data.DeathLevel = 6;
    // With this much gold, the missing button is due to the level and not to the price.
    data.Gold = 1000000;
    Enter();
    const std::string death = std::string(kStats) + "RowDeath/";
    EXPECT_EQ(TextAt((death + "TextLevel").c_str()), "LV.MAX");
    EXPECT_EQ(TextAt((death + "TextCurrent").c_str()), "1 / 3");
    EXPECT_FALSE(Shown((death + "ButtonUpgrade").c_str()));
    EXPECT_FALSE(Shown((death + "TextGoldPrice").c_str()));
    EXPECT_FALSE(Shown((death + "TextAfter").c_str()));
}

TEST_F(SkillScene, AWatchedVideoGivesOneFreeLevelOncePerCooldown) {
    data.IsClearTutorial = true;
    Enter();
    auto& screen = *Panel("CanvasSkill/PanelStats").GetComponent<PlayerStatUIController>();
    EXPECT_FALSE(screen.watchRV);
    ASSERT_TRUE(ButtonAt("CanvasSkill/PanelStats/ButtonWatchRV").Click());
    EXPECT_TRUE(screen.watchRV);
    // The cooldown starts when the video is watched, not when the free level is spent. It is read
    // before any frame is stepped, so no time has been taken off it.
    EXPECT_FLOAT_EQ(data.RVCoolTime, 600);
    w.Frames(1);
    const std::string spell = std::string(kStats) + "RowSpellDmg/";
    EXPECT_TRUE(Shown((spell + "ImageFreeUpgrade").c_str()));
    EXPECT_FALSE(Shown((spell + "TextGoldPrice").c_str()));
    ASSERT_TRUE(ButtonAt((spell + "ButtonUpgrade").c_str()).Click()) << "free, with no gold at all";
    EXPECT_EQ(data.SpellDmgLevel, 1);
    // The first upgrade uses up the free level; without gold the next press is refused again.
    EXPECT_FALSE(screen.watchRV);
    w.Frames(1);
    EXPECT_FALSE(ButtonAt((spell + "ButtonUpgrade").c_str()).Click());
    EXPECT_FALSE(ButtonAt("CanvasSkill/PanelStats/ButtonWatchRV").Click()) << "cooling down";
    // Calls the method directly, past the disabled button, to show that it checks the cooldown
    // itself.
    screen.WatchRVForFreeUpgrade();
    EXPECT_FALSE(screen.watchRV);
}

TEST_F(SkillScene, TheDetailDescribesTheSkillAndHeadsWithTheLevelItHas) {
    Enter();
    // The levels are set by the test, so the expected texts do not depend on the authored skills.
    // TextNext is the current level plus one, without the prefix.
    Skill& skill = *SkillManager::Instance()->SkillList[0];
    skill.Level = 1;
    skill.MaxLevel = 5;
    w.Frames(1);
    ASSERT_TRUE(ButtonAt("CanvasSkill/PanelSkills/SkillList/SkillUI0").Click());
    const std::string detail = "CanvasSkill/PanelSkills/SkillDetail/";
    EXPECT_EQ(TextAt((detail + "TextLevel").c_str()), "Lv.1");
    EXPECT_EQ(TextAt("CanvasSkill/PanelSkills/SkillList/SkillUI0/TextLevel"), "Lv.1");
    EXPECT_EQ(TextAt((detail + "TextNext").c_str()), "2");
    // Guards the next check, which would also pass if both texts were empty.
    EXPECT_FALSE(skill.SkillDesc.empty());
    EXPECT_EQ(TextAt((detail + "TextDescription").c_str()), skill.SkillDesc);
}

TEST_F(SkillScene, EquippingUnequippingAndReequippingKeepTheStoredOrder) {
    data.Gold = 250;
    data.EquipedSkillIndex = {-1, -1, -1};  // empty slots, not a new record's starting skills
    Enter();
    SkillManager& skills = *SkillManager::Instance();
    // The premises this case relies on, whatever the authored catalogue holds.
    skills.SkillList[2]->IsUnlocked = false;
    skills.SkillList[0]->Level = 0;
    skills.SkillList[0]->MaxLevel = 5;
    // With this increment the price is 0, 100 and 200 at levels 0, 1 and 2. Of the 250 gold, two
    // upgrades take 100 and leave 150.
    skills.SkillList[0]->UpgradePriceIncrement = 100;
    w.Frames(1);
    auto tap = [&](int i) {
        std::string path = "CanvasSkill/PanelSkills/SkillList/SkillUI" + std::to_string(i);
        return ButtonAt(path.c_str()).Click();
    };
    const char* detail = "CanvasSkill/PanelSkills/SkillDetail/";
    auto press = [&](const char* name) {
        return ButtonAt((std::string(detail) + name).c_str()).Click();
    };
    EXPECT_FALSE(tap(2)) << "a locked skill opens nothing";
    EXPECT_FALSE(Shown("CanvasSkill/PanelSkills/SkillDetail"));

    skills.SkillList[2]->Unlock();
    // The list entry has to see the unlock before it accepts a tap.
    w.Frames(1);
    // The order 1, 0, 2 differs from the list order, so the result shows that slots are filled in
    // the order of equipping.
    for (int i : {1, 0, 2}) {
        ASSERT_TRUE(tap(i));
        ASSERT_TRUE(press("ButtonEquip"));
    }
    EXPECT_EQ(data.EquipedSkillIndex, (std::vector<int>{1, 0, 2}));
    ASSERT_TRUE(tap(0));
    EXPECT_FALSE(Shown("CanvasSkill/PanelSkills/SkillDetail/ButtonEquip"));
    ASSERT_TRUE(press("ButtonUnequip"));
    // Taking 0 out of the middle closes the gap: 1, 0, 2 becomes 1, 2, -1. Empty slots stay at the
    // end, and equipping again fills the first of them.
    EXPECT_EQ(data.EquipedSkillIndex, (std::vector<int>{1, 2, -1}));
    // No frame is stepped in between, so unequipping must bring the equip button back at once.
    ASSERT_TRUE(press("ButtonEquip"));
    EXPECT_EQ(data.EquipedSkillIndex, (std::vector<int>{1, 2, 0}));
    w.Frames(1);
    const char* slots[] = {"Slot0", "Slot1", "Slot2"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Panel((std::string("CanvasSkill/PanelSkills/EquipedSkills/") + slots[i]).c_str())
                      .GetComponent<Image>()
                      ->sprite,
                  SkillIcon(*skills.SkillList[static_cast<size_t>(
                      data.EquipedSkillIndex[static_cast<size_t>(i)])]));

    // The detail's upgrade: level 0 costs nothing, level 1 costs 100 gold.
    ASSERT_TRUE(press("ButtonUpgrade"));
    ASSERT_TRUE(press("ButtonUpgrade"));
    EXPECT_EQ(skills.SkillList[0]->Level, 2);
    EXPECT_EQ(data.Gold, 150);
    EXPECT_EQ(TextAt("CanvasSkill/PanelSkills/SkillDetail/TextPrice"), "200");
    EXPECT_FALSE(press("ButtonUpgrade")) << "200 gold needed, 150 held";
}

}  // namespace
}  // namespace gv
