/*
 * Turns a robe's authored coefficients and its level into bonuses and prices, and checks those
 * prices against the currencies in the game record. Nothing here changes the record or the robe's
 * level. Bonuses grow linearly with level, prices exponentially.
 */
#include "progression/Skin.h"

#include <cmath>

#include "engine/Fields.h"
#include "engine/Numbers.h"
#include "persistence/SaveDataManager.h"

namespace gv {

namespace {

// SkinIndexCap scales the growth and does not limit the level. Initial 5, 0.25 per level, level 1
// and cap 10 give 7.5, rounded up to 8.
int Bonus(float initial, float perLevel, int level, int cap) {
    return Num::CeilToInt(initial + perLevel * static_cast<float>(level) * static_cast<float>(cap));
}

}  // namespace

int Skin::GetSkinHealth() const {
    return Bonus(InitialHealth, HealthC, Level, SkinIndexCap);
}
int Skin::GetSkinDamage() const {
    return Bonus(InitialDamage, DamageC, Level, SkinIndexCap);
}
int Skin::GetSkinUpgradeHealth() const {
    return Bonus(InitialHealth, HealthC, Level + 1, SkinIndexCap);
}
int Skin::GetSkinUpgradeDamage() const {
    return Bonus(InitialDamage, DamageC, Level + 1, SkinIndexCap);
}

int Skin::GetUpgradePrice() const {
    // At level 0 the exponent is 0, so the price is PriceGoldInitial. With 100, a factor of 1.1,
    // level 1 and cap 10 it is 100 * 1.1^10, about 259.
    float exponent = static_cast<float>(Level) * static_cast<float>(SkinIndexCap);
    return Num::RoundToInt(PriceGoldInitial * std::pow(PriceGoldC, exponent));
}

int Skin::GetEnchantPrice() const {
    float exponent = static_cast<float>(Level) * static_cast<float>(SkinIndexCap);
    return Num::RoundToInt(PriceEnchantInitial * std::pow(PriceEnchantC, exponent));
}

bool Skin::IsUpgradeable() const {
    const gv::SaveData& record = SaveDataManager::Data();
    return record.Gold >= GetUpgradePrice() && record.Enchant >= GetEnchantPrice();
}

bool Skin::IsBuyable() const {
    return SaveDataManager::Data().Cash >= PurchasePriceCash;
}

Skin Skin::FromFields(const Fields& f) {
    // isPurchased and Level are not catalogue values; they keep their defaults until the game
    // record is applied.
    Skin s;
    f.Read("ItemName", s.ItemName);
    if (s.ItemName.empty()) f.Fail("ItemName", "a robe name");
    f.Read("ItemMidName", s.ItemMidName);
    f.Read("ItemEffect", s.ItemEffect);
    f.Read("sprites", s.sprites);
    f.Read("InitialHealth", s.InitialHealth);
    f.Read("HealthC", s.HealthC);
    f.Read("InitialDamage", s.InitialDamage);
    f.Read("DamageC", s.DamageC);
    f.Read("SkinIndexCap", s.SkinIndexCap);
    f.Read("PriceGoldInitial", s.PriceGoldInitial);
    f.Read("PriceGoldC", s.PriceGoldC);
    f.Read("PriceEnchantInitial", s.PriceEnchantInitial);
    f.Read("PriceEnchantC", s.PriceEnchantC);
    f.Read("PurchasePriceCash", s.PurchasePriceCash);
    return s;
}

}  // namespace gv
