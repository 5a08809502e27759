/*
 * Covers the skill manager away from a real board: which skills are equipped, how cooldowns show
 * on a button and what upgrades cost. The manager fills its equipped set from the save record and
 * writes changes back, so the tests prepare the record before they first touch it. Using a skill
 * empties its counter and calls StayTurn, which the tests replace with a counter of their own.
 */
#include "ProgressionFixture.h"
#include "board/CardAnimationManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/SkillIngameUI.h"
#include "progression/SkillManager.h"

namespace gv {
namespace {

class SkillManagerTest : public test::ProgressionTest {
protected:
    // Created on first use, so a test can change the record before the manager reads it. S goes
    // through here too and creates the manager as well.
    SkillManager& K() {
        if (!skills) skills = &Make<SkillManager>("SkillManager");
        return *skills;
    }
    // The pointer is borrowed: SkillList owns the skill.
    Skill* S(int i) { return K().SkillList[static_cast<size_t>(i)].get(); }
    SkillManager* skills = nullptr;
};

TEST_F(SkillManagerTest, ANewRecordStartsWithHealingShieldAndBlastEquipped) {
    ASSERT_EQ(K().SkillList.size(), 4u);
    EXPECT_EQ(K().GetEquipedSkill(), (std::vector<Skill*>{S(0), S(1), S(3)}));
    EXPECT_FALSE(K().HasEmptySkillPlace());
    // The equipped and unlocked lists are separate. Skills 1 and 3 are equipped here without being
    // listed as unlocked.
    EXPECT_EQ(K().GetUnlockedSkill(), (std::vector<Skill*>{S(0), S(2)}));
}

TEST_F(SkillManagerTest, TheEquippedSetIsStoredInOrderOfEquipping) {
    // A new record already has three skills equipped, so the slots are emptied first.
    Record().EquipedSkillIndex = {-1, -1, -1};
    K().EquipSkill(S(0));
    K().EquipSkill(S(1));
    K().EquipSkill(S(2));
    K().EquipSkill(S(3));  // no free slot
    K().EquipSkill(S(0));  // already equipped
    EXPECT_EQ(OnDisk().EquipedSkillIndex, (std::vector<int>{0, 1, 2}));
    // Removing the middle skill closes the gap: {0, 1, 2} becomes 0, 2 and a free last slot, which
    // skill 3 then takes.
    K().UnequipSkill(S(1));
    K().EquipSkill(S(3));
    EXPECT_EQ(Record().EquipedSkillIndex, (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(OnDisk().EquipedSkillIndex, (std::vector<int>{0, 2, 3}));
    EXPECT_FALSE(K().HasEmptySkillPlace());
    EXPECT_TRUE(K().IsEquiped(S(3)));
    EXPECT_FALSE(K().IsEquiped(S(1)));
}

TEST_F(SkillManagerTest, TheEquippedSetLoadsFromTheRecord) {
    Record().EquipedSkillIndex = {3, 9, 1};  // 9: no such skill, an empty slot
    EXPECT_EQ(K().GetEquipedSkill(), (std::vector<Skill*>{S(3), S(1)}));
}

TEST_F(SkillManagerTest, AUsedSkillWaitsForItsCooldownOnTheButton) {
    int stays = 0;
    K().StayTurn = [&] { ++stays; };
    Skill* a = S(0);  // cooltime 3
    K().EquipSkill(a);
    K().ResetSkillData();
    auto& button = Make<SkillIngameUI>("SkillButton");
    Button& press = *button.ButtonSkillIcon;
    // Binds the skill to the button again on each call, which redraws the count and the button
    // state before the text is read.
    auto show = [&] {
        K().SetIngameSkill(a, &button);
        return button.TextCooltimeCount->text;
    };
    EXPECT_EQ(show(), "1 / 3");
    EXPECT_FALSE(press.interactable);
    EXPECT_EQ(press.GetComponent<Image>()->sprite, "Skills/a");
    K().SkillCooltimeBehave();
    K().SkillCooltimeBehave();
    // The counter goes 1, 2, 3 and then stays at 3.
    K().SkillCooltimeBehave();  // stays at its cooltime
    EXPECT_EQ(show(), "3 / 3");
    EXPECT_TRUE(press.interactable);

    EXPECT_TRUE(press.Click());
    EXPECT_EQ(stays, 1);
    EXPECT_EQ(show(), "0 / 3");
    EXPECT_FALSE(press.interactable);
    // Two steps from 0 give 2 of 3, so the button must stay locked until the third.
    for (int i = 0; i < 2; ++i) K().SkillCooltimeBehave();
    EXPECT_EQ(show(), "2 / 3");
    EXPECT_FALSE(press.interactable);
    K().SkillCooltimeBehave();
    EXPECT_EQ(show(), "3 / 3");
    EXPECT_TRUE(press.interactable);
}

TEST_F(SkillManagerTest, UsingASkillWhileCardsAnimateIsIgnored) {
    int stays = 0;
    K().StayTurn = [&] { ++stays; };
    auto& gate = Make<CardAnimationManager>("CardAnimationManager");
    S(1)->currentCooltime = 1;
    // An animation that has started and not ended holds skills back. IncreaseEnd below releases
    // them, and the same call then goes through.
    gate.IncreaseStart();
    S(1)->SkillEffect();
    EXPECT_EQ(S(1)->currentCooltime, 1);
    EXPECT_EQ(stays, 0);
    gate.IncreaseEnd();
    S(1)->SkillEffect();
    EXPECT_EQ(S(1)->currentCooltime, 0);
    EXPECT_EQ(stays, 1);
}

TEST_F(SkillManagerTest, UpgradingCostsLevelTimesIncrementUpToTheLimit) {
    Skill* a = S(0);  // 100 gold per level, MaxLevel 3
    // Saves 500 as a marker and then changes only the copy in memory. Finding 500 on disk at the
    // end shows that no upgrade saved.
    Record().Gold = 500;
    SaveDataManager::SaveData();
    Record().Gold = 0;
    a->UpgradeSkill();  // level 0: free
    EXPECT_EQ(a->Level, 1);
    // Level 1 costs 1 * 100, so 99 is one coin short.
    Record().Gold = 99;
    EXPECT_FALSE(a->IsUpgradeable());
    a->UpgradeSkill();
    EXPECT_EQ(a->Level, 1);
    // Pays for both remaining upgrades exactly: 100 at level 1 leaves 200, and 200 at level 2
    // leaves 0.
    Record().Gold = 300;
    a->UpgradeSkill();
    EXPECT_EQ(a->Level, 2);
    EXPECT_EQ(Record().Gold, 200);
    EXPECT_TRUE(a->IsMaxLevel());
    a->UpgradeSkill();
    EXPECT_EQ(a->Level, 3);
    a->UpgradeSkill();
    EXPECT_EQ(a->Level, 3);
    EXPECT_EQ(Record().Gold, 0);
    EXPECT_EQ(OnDisk().Gold, 500);  // skill upgrades do not save
}

}  // namespace
}  // namespace gv
