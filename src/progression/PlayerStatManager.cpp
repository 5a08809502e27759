/*
 * Computes the player's health, spell damage and upgrade prices, and buys the upgrades. The
 * permanent levels are read from the save record at each call, so values and prices follow a
 * purchase at once with no cached copy to refresh. Stat values add a base, a part that grows with
 * the level, the run bonus and optionally the robe's bonus; prices grow as powers of the level.
 * The purchase methods check and pay within one call and then save.
 */
#include "progression/PlayerStatManager.h"

#include <cmath>

#include "board/GameWiring.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/Numbers.h"
#include "engine/World.h"
#include "persistence/SaveDataManager.h"
#include "presentation/SoundManager.h"
#include "progression/WeaponManager.h"

namespace gv {

GV_REGISTER_COMPONENT(PlayerStatManager);

namespace {

// Null when there is no weapon manager or no start skin; the stat formulas then count the robe
// bonus as 0.
Skin* WornRobe() {
    WeaponManager* weapons = WeaponManager::Instance();
    return weapons ? weapons->GetStartSkin() : nullptr;
}

}  // namespace

PlayerStatManager* PlayerStatManager::Instance() {
    return InstanceOf<PlayerStatManager>();
}

// The run bonuses are not read here, as they belong to a run and not to the tunables.
void PlayerStatManager::Load(const Fields& f) {
    f.Read("PlayerIndexCap", PlayerIndexCap);
    f.Read("HealthInitial", HealthInitial);
    f.Read("HealthC", HealthC);
    f.Read("DamageInitial", DamageInitial);
    f.Read("DamageC", DamageC);
    f.Read("CoinInitial", CoinInitial);
    f.Read("CoinC", CoinC);
    f.Read("EnchantInitial", EnchantInitial);
    f.Read("EnchantC", EnchantC);
    f.Read("DeathStartUpgradePrice", DeathStartUpgradePrice);
    f.Read("DeathUpgradeIncrement", DeathUpgradeIncrement);
}

void PlayerStatManager::Awake() {
    ClaimSingleInstance(this, true);
    InstallGameWiring(GetWorld());
}

// With the default tunables, health level 3, no robe and no run bonus, the result is 10 + 2 * (1 *
// 3) = 16; TempLevel 1 previews 18. SumSkinValue is a multiplier on the robe's bonus, so values
// other than 0 and 1 would scale it.
int PlayerStatManager::GetHealthValue(int SumSkinValue, int TempLevel) const {
    float level = static_cast<float>(TempLevel + HealthLevel());
    Skin* robe = WornRobe();
    float robeBonus = robe ? static_cast<float>(robe->GetSkinHealth()) : 0.0f;
    float sum = HealthInitial + PlayerIndexCap * (HealthC * level) +
                static_cast<float>(TempMaxHealth) + static_cast<float>(SumSkinValue) * robeBonus;
    return Num::RoundToInt(sum);
}

// Same formula as health with its own tunables: at level 3 the defaults give 5 + 2 * 3 = 11.
// Rounding happens once, on the full sum.
int PlayerStatManager::GetSpellDmg(int SumSkinValue, int TempLevel) const {
    float level = static_cast<float>(TempLevel + SpellDmgLevel());
    Skin* robe = WornRobe();
    float robeBonus = robe ? static_cast<float>(robe->GetSkinDamage()) : 0.0f;
    float sum = DamageInitial + PlayerIndexCap * (DamageC * level) +
                static_cast<float>(TempSpellDmg) + static_cast<float>(SumSkinValue) * robeBonus;
    return Num::RoundToInt(sum);
}

// Shared by health and spell damage, each passing its own level. PlayerIndexCap multiplies the
// exponent: with the defaults, level 0 costs 15 and level 10 costs 15 * 1.0127^20, about 19.3, so
// 19.
int PlayerStatManager::CoinPrice(int level) const {
    float growth = std::pow(CoinC, PlayerIndexCap * static_cast<float>(level));
    return Num::RoundToInt(growth * static_cast<float>(CoinInitial));
}

// Because of the rounding, the default 0.4 gives a price of 0 at level 0. The price first reaches
// 1 at level 23, where 0.4 * 1.005^46 is about 0.503.
int PlayerStatManager::EnchantPrice(int level) const {
    return Num::RoundToInt(EnchantInitial *
                           std::pow(EnchantC, PlayerIndexCap * static_cast<float>(level)));
}

int PlayerStatManager::GetHealthUpgradeCoinPrice() const {
    return CoinPrice(HealthLevel());
}
int PlayerStatManager::GetHealthUpgradeEnchantPrice() const {
    return EnchantPrice(HealthLevel());
}
int PlayerStatManager::GetSpellDmgUpgradeCoinPrice() const {
    return CoinPrice(SpellDmgLevel());
}
int PlayerStatManager::GetSpellDmgUpgradeEnchantPrice() const {
    return EnchantPrice(SpellDmgLevel());
}

// In single precision 200 x 1.05 lies just below 210, so level 0 costs 209.
int PlayerStatManager::GetDeathUpgradePrice() const {
    // The exponent is the level being bought, not the one owned, so the first purchase already
    // includes one increment. The result is cut and not rounded: at level 1, 200 * 1.05^2 = 220.5
    // becomes 220.
    float growth = std::pow(DeathUpgradeIncrement, static_cast<float>(DeathLevel() + 1));
    return Num::TruncToInt(static_cast<float>(DeathStartUpgradePrice) * growth);
}

// Both currencies must suffice. The test matches the one in UpgradeHealth, so a button enabled by
// it leads to a purchase as long as the record has not changed in between.
bool PlayerStatManager::IsHealthUpgradable() const {
    const gv::SaveData& r = SaveDataManager::Data();
    return r.Gold >= GetHealthUpgradeCoinPrice() && r.Enchant >= GetHealthUpgradeEnchantPrice();
}

bool PlayerStatManager::IsSpellDmgUpgradable() const {
    const gv::SaveData& r = SaveDataManager::Data();
    return r.Gold >= GetSpellDmgUpgradeCoinPrice() && r.Enchant >= GetSpellDmgUpgradeEnchantPrice();
}

bool PlayerStatManager::IsDeathUpgradable() const {
    return SaveDataManager::Data().Gold >= GetDeathUpgradePrice();
}

void PlayerStatManager::UpgradeHealth() {
    gv::SaveData& r = SaveDataManager::Data();
    // Both prices are taken before anything is changed, since they depend on the level that is
    // about to rise.
    int gold = GetHealthUpgradeCoinPrice();
    int enchant = GetHealthUpgradeEnchantPrice();
    if (r.Gold >= gold && r.Enchant >= enchant) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundUpgrade();
        r.Gold -= gold;
        r.Enchant -= enchant;
        // Written straight to the record and not through SetHealthLevel, so the payment and the
        // new level go out in the single save below.
        r.HealthLevel += 1;
    }
    SaveDataManager::SaveData();
}

void PlayerStatManager::UpgradeSpellDmg() {
    gv::SaveData& r = SaveDataManager::Data();
    int gold = GetSpellDmgUpgradeCoinPrice();
    int enchant = GetSpellDmgUpgradeEnchantPrice();
    if (r.Gold >= gold && r.Enchant >= enchant) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundUpgrade();
        r.Gold -= gold;
        r.Enchant -= enchant;
        r.SpellDmgLevel += 1;
    }
    SaveDataManager::SaveData();
}

// Costs gold alone and, unlike the other two purchases, plays no sound.
void PlayerStatManager::UpgradeDeath() {
    gv::SaveData& r = SaveDataManager::Data();
    int gold = GetDeathUpgradePrice();
    if (r.Gold >= gold) {
        r.Gold -= gold;
        r.DeathLevel += 1;
    }
    SaveDataManager::SaveData();
}

// The setter does the saving, so no separate save is needed here.
void PlayerStatManager::FreeUpgradeHealth() {
    SetHealthLevel(HealthLevel() + 1);
}
void PlayerStatManager::FreeUpgradeSpellDmg() {
    SetSpellDmgLevel(SpellDmgLevel() + 1);
}

int PlayerStatManager::HealthLevel() const {
    return SaveDataManager::Data().HealthLevel;
}
int PlayerStatManager::SpellDmgLevel() const {
    return SaveDataManager::Data().SpellDmgLevel;
}
int PlayerStatManager::DeathLevel() const {
    return SaveDataManager::Data().DeathLevel;
}

void PlayerStatManager::SetHealthLevel(int value) {
    SaveDataManager::Data().HealthLevel = value;
    SaveDataManager::SaveData();
}

void PlayerStatManager::SetSpellDmgLevel(int value) {
    SaveDataManager::Data().SpellDmgLevel = value;
    SaveDataManager::SaveData();
}

void PlayerStatManager::SetDeathLevel(int value) {
    SaveDataManager::Data().DeathLevel = value;
    SaveDataManager::SaveData();
}

// Drops only the bonuses of the run; the permanent levels stay and nothing is saved.
void PlayerStatManager::ResetTempStat() {
    TempMaxHealth = 0;
    TempSpellDmg = 0;
}

}  // namespace gv
