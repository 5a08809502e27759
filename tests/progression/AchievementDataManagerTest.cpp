/*
 * Clears stages through the static AchievementDataManager and checks what each clear leaves
 * behind. AchieveStage is the entry point: it records the stage, queues an announcement and a
 * stamp, and on reward stages marks weapons and robes as purchased. The results are read from the
 * live record, from the weapon manager when a test creates one, and from the files on disk.
 * Displaying the announcement and checking a stamp then use up what was queued.
 */
#include "ProgressionFixture.h"
#include "progression/AchievementDataManager.h"

namespace gv {
namespace {

class AchievementDataManagerTest : public test::ProgressionTest {
protected:
    // Dereferences the read result, so call it only after something has written the achievement
    // file.
    std::string FileText() { return *w->Files()->Read(AchievementDataManager::kFileName); }
    AchievementData& A() { return AchievementDataManager::Data(); }
};

TEST_F(AchievementDataManagerTest, FirstClearOfStageThreeGrantsItsRewardOnce) {
    WeaponManager& m = MakeWeaponManager();
    AchievementDataManager::AchieveStage(3);
    EXPECT_TRUE(m.WeaponList[2].isPurchased);
    EXPECT_TRUE(m.SkinList[1].isPurchased);
    EXPECT_TRUE(Record().HasUnlockWeapon);
    EXPECT_TRUE(Record().HasUnlockRobe);
    // The index ends one past the cleared stage: clearing 3 gives 4.
    EXPECT_EQ(Record().ClearStageIndex, 4);
    EXPECT_TRUE(AchievementDataManager::CheckHasAchievementToShow());
    EXPECT_FALSE(AchievementDataManager::IsEmptyPrefab(A().AchievementIndexToShow));
    EXPECT_EQ(FileText(), R"({"AchievementIndexToShow":3,"AchievedStage":[3],"ShowStamp":[3]})");
    EXPECT_TRUE(OnDisk().Weapons[2].IsPurchased);
    EXPECT_TRUE(OnDisk().Skins[1].IsPurchased);

    // Uses up the pending announcement. The flag and the purchase are then reset by hand, so a
    // second grant for stage 3 would show up as true below.
    AchievementDataManager::AchievementDisplayed();
    Record().HasUnlockWeapon = false;
    m.WeaponList[2].isPurchased = false;
    AchievementDataManager::AchieveStage(3);
    EXPECT_FALSE(AchievementDataManager::CheckHasAchievementToShow());
    EXPECT_FALSE(m.WeaponList[2].isPurchased);
    EXPECT_FALSE(Record().HasUnlockWeapon);
    EXPECT_EQ(A().AchievedStage, (std::vector<int>{3}));
}

TEST_F(AchievementDataManagerTest, StagesWithoutARewardOnlyRecordTheClear) {
    Record().ClearStageIndex = 2;
    AchievementDataManager::AchieveStage(2);
    EXPECT_EQ(Record().ClearStageIndex, 3);
    EXPECT_EQ(A().ShowStamp, (std::vector<int>{2}));
    EXPECT_TRUE(AchievementDataManager::CheckHasAchievementToShow());
    EXPECT_TRUE(AchievementDataManager::IsEmptyPrefab(2));  // no announcement for stage 2

    // Clearing stage 5 would give 6, which is below 10, so the stored index has to stay.
    Record().ClearStageIndex = 10;
    AchievementDataManager::AchieveStage(5);
    EXPECT_EQ(Record().ClearStageIndex, 10);  // never decreases
    EXPECT_FALSE(Record().HasUnlockWeapon);
}

TEST_F(AchievementDataManagerTest, EndlessGroupsLightTheirBadgeOnlyWhenNew) {
    WeaponManager& m = MakeWeaponManager();
    // With the first endless group already unlocked, stage 8 must leave the badge dark while still
    // granting its items.
    Record().UnlockInfinityStage1 = true;
    AchievementDataManager::AchieveStage(8);
    EXPECT_FALSE(Record().HasInfinityStageUnlock);
    EXPECT_TRUE(m.WeaponList[3].isPurchased);
    EXPECT_TRUE(m.WeaponList[4].isPurchased);
    EXPECT_TRUE(m.SkinList[2].isPurchased);

    AchievementDataManager::AchieveStage(13);
    EXPECT_TRUE(m.WeaponList[5].isPurchased);
    AchievementDataManager::AchieveStage(16);
    EXPECT_TRUE(Record().UnlockInfinityStage2);
    EXPECT_TRUE(Record().HasInfinityStageUnlock);
    // Lowered by hand so that the badge seen after stage 21 can come from that clear alone.
    Record().HasInfinityStageUnlock = false;
    AchievementDataManager::AchieveStage(21);
    EXPECT_TRUE(Record().UnlockInfinityStage3);
    EXPECT_TRUE(Record().HasInfinityStageUnlock);
    EXPECT_EQ(A().AchievedStage, (std::vector<int>{8, 13, 16, 21}));
    for (int stage : {3, 8, 13, 16, 21}) EXPECT_FALSE(AchievementDataManager::IsEmptyPrefab(stage));
    for (int stage : {0, 1, 2, 4, 22}) EXPECT_TRUE(AchievementDataManager::IsEmptyPrefab(stage));
}

TEST_F(AchievementDataManagerTest, WithoutTheWeaponManagerRewardsGoIntoTheRecord) {
    // No weapon manager exists in this test, so the purchases are looked up in the saved record.
    AchievementDataManager::AchieveStage(13);
    EXPECT_TRUE(OnDisk().Weapons[4].IsPurchased);
    EXPECT_TRUE(OnDisk().Weapons[5].IsPurchased);
}

TEST_F(AchievementDataManagerTest, EachNewClearStampsOnce) {
    EXPECT_FALSE(AchievementDataManager::CheckShowStamp(1));  // no lists yet
    AchievementDataManager::AchieveStage(1);
    AchievementDataManager::AchieveStage(2);
    // The first check returns true and removes stage 2 from ShowStamp, so the second returns
    // false. The file then holds [1], which shows that the removal is saved.
    EXPECT_TRUE(AchievementDataManager::CheckShowStamp(2));
    EXPECT_FALSE(AchievementDataManager::CheckShowStamp(2));
    EXPECT_EQ(FileText(), R"({"AchievementIndexToShow":2,"AchievedStage":[1,2],"ShowStamp":[1]})");
    EXPECT_TRUE(AchievementDataManager::CheckShowStamp(1));

    // Read back as written.
    AchievementDataManager::LoadAchievementData();
    EXPECT_EQ(A().AchievedStage, (std::vector<int>{1, 2}));
    // Empty after the reload, so taking the stamp of stage 1 reached the disk as well.
    EXPECT_EQ(A().ShowStamp, std::vector<int>{});
    EXPECT_EQ(A().AchievementIndexToShow, 2);
}

}  // namespace
}  // namespace gv
