/*
 * Checks the player's health, spell damage and death upgrades: their values, their prices and what
 * buying them does to the record. PlayerStatManager works on the levels and gold in the shared
 * save record, so the tests set those fields directly and then call it. Bonuses for a single run
 * live on the manager itself and are dropped by ResetTempStat.
 */
#include "ProgressionFixture.h"
#include "platform/headless/RecordingAudio.h"
#include "presentation/SoundManager.h"
#include "progression/PlayerStatManager.h"

namespace gv {
namespace {

class PlayerStatManagerTest : public test::ProgressionTest {
protected:
    // Created on first use, so a test can set up the weapon manager, the sound manager or the
    // record beforehand.
    PlayerStatManager& S() {
        if (!stats) stats = &Make<PlayerStatManager>("PlayerStatManager");
        return *stats;
    }
    PlayerStatManager* stats = nullptr;
};

TEST_F(PlayerStatManagerTest, ANewPlayerWithTheDefaults) {
    MakeWeaponManager();  // worn robe: health bonus 2, damage bonus 1
    // With both arguments zero the robe adds nothing: the run bonus test gets the same 10 and 5
    // without a weapon manager.
    EXPECT_EQ(S().GetHealthValue(0, 0), 10);
    EXPECT_EQ(S().GetSpellDmg(0, 0), 5);
    EXPECT_EQ(S().GetHealthValue(1, 0), 12);
    EXPECT_EQ(S().GetSpellDmg(1, 0), 6);
    EXPECT_EQ(S().GetHealthValue(0, 1), 12);
    EXPECT_EQ(S().GetHealthUpgradeCoinPrice(), 15);
    EXPECT_EQ(S().GetHealthUpgradeEnchantPrice(), 0);
    EXPECT_EQ(S().GetSpellDmgUpgradeCoinPrice(), 15);
    EXPECT_EQ(S().GetDeathUpgradePrice(), 209);
}

TEST_F(PlayerStatManagerTest, PricesGrowInSinglePrecision) {
    // Expected prices indexed by level. Rounding to whole coins lets neighbouring levels share a
    // price, such as 15 at levels 0 and 1.
    const int coin[] = {15, 15, 16, 16, 17, 17};
    const int death[] = {209, 220, 231, 243, 255, 268};
    for (int level = 0; level < 6; ++level) {
        Record().HealthLevel = level;
        Record().SpellDmgLevel = level;
        Record().DeathLevel = level;
        EXPECT_EQ(S().GetHealthUpgradeCoinPrice(), coin[level]) << level;
        EXPECT_EQ(S().GetSpellDmgUpgradeCoinPrice(), coin[level]) << level;
        EXPECT_EQ(S().GetDeathUpgradePrice(), death[level]) << level;
    }
    // The exponent is twice the level. At level 0 the formula gives 0.4, which is the price of 0
    // seen in the default test.
    Record().HealthLevel = 100;  // 0.4 * 1.005^200 = 1.08
    EXPECT_EQ(S().GetHealthUpgradeEnchantPrice(), 1);
}

TEST_F(PlayerStatManagerTest, BuyingALevelSpendsThePricesAndPlaysTheUpgradeSound) {
    Make<SoundManager>("Sound");
    // Exactly the price at level 0, so the purchase leaves no gold.
    Record().Gold = 15;
    EXPECT_TRUE(S().IsHealthUpgradable());
    S().UpgradeHealth();
    EXPECT_EQ(Record().HealthLevel, 1);
    EXPECT_EQ(Record().Gold, 0);
    EXPECT_EQ(S().GetHealthValue(0, 0), 12);
    EXPECT_EQ(w.audio().Count("SoundUpgrade"), 1);
    EXPECT_EQ(OnDisk().HealthLevel, 1);

    S().UpgradeSpellDmg();  // no gold left: nothing bought, no sound
    EXPECT_EQ(Record().SpellDmgLevel, 0);
    EXPECT_EQ(w.audio().Count("SoundUpgrade"), 1);

    // One short of the price of 209, so the level must stay at 0.
    Record().Gold = 208;
    S().UpgradeDeath();
    EXPECT_EQ(Record().DeathLevel, 0);
    EXPECT_EQ(OnDisk().Gold, 208);  // saved even though nothing was bought
    Record().Gold = 209;
    EXPECT_TRUE(S().IsDeathUpgradable());
    S().UpgradeDeath();
    EXPECT_EQ(Record().DeathLevel, 1);
    EXPECT_EQ(Record().Gold, 0);
    // Still the one sound from the health upgrade: buying a death level plays none.
    EXPECT_EQ(w.audio().Count("SoundUpgrade"), 1);
}

TEST_F(PlayerStatManagerTest, FreeUpgradesAndLevelWritesSave) {
    S().FreeUpgradeSpellDmg();
    // Read from disk after each call, so every one of these changes has to save by itself.
    EXPECT_EQ(OnDisk().SpellDmgLevel, 1);
    S().FreeUpgradeHealth();
    EXPECT_EQ(OnDisk().HealthLevel, 1);
    S().SetDeathLevel(6);
    EXPECT_EQ(OnDisk().DeathLevel, 6);
    EXPECT_EQ(S().DeathLevel(), 6);
}

TEST_F(PlayerStatManagerTest, RunBonusesLastUntilTheRunIsReset) {
    S().TempMaxHealth = 3;
    S().TempSpellDmg = 2;
    // Run bonuses are added on top of the base: 10 + 3 and 5 + 2.
    EXPECT_EQ(S().GetHealthValue(0, 0), 13);
    EXPECT_EQ(S().GetSpellDmg(0, 0), 7);
    S().ResetTempStat();
    EXPECT_EQ(S().GetHealthValue(0, 0), 10);
    EXPECT_EQ(S().GetSpellDmg(0, 0), 5);
}

}  // namespace
}  // namespace gv
