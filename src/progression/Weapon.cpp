/*
 * Reads weapon entries from the catalogue and derives level, prices, effect strength and particle
 * names from them. Two levels are in play: prices, particles and the blacksmith number use the
 * permanent Level, while effect strength goes through GetWeaponLevel, which also counts the levels
 * gained in the run. That method asks WeaponManager which weapon is the start weapon, so effect
 * strength depends on the manager's current choice as well as on the weapon.
 */
#include "progression/Weapon.h"

#include <cmath>

#include "engine/Fields.h"
#include "engine/Numbers.h"
#include "persistence/SaveDataManager.h"
#include "progression/WeaponManager.h"

namespace gv {

namespace {

// Levels count from 1: in a list of three, level 2 picks the second entry, while level 0 or 4
// falls back to the first. The static empty string gives the returned reference something lasting
// to point at.
const std::string& ForLevel(const std::vector<std::string>& list, int level) {
    static const std::string none;
    if (list.empty()) return none;
    if (level >= 1 && level <= static_cast<int>(list.size()))
        return list[static_cast<size_t>(level - 1)];
    return list[0];
}

EffectKind ParseEffect(const Fields& f) {
    static const std::pair<const char*, EffectKind> kinds[] = {
        {"Default", EffectKind::Default}, {"fire", EffectKind::fire},
        {"ice", EffectKind::ice},         {"water", EffectKind::water},
        {"wind", EffectKind::wind},       {"light", EffectKind::light},
        {"dark", EffectKind::dark},       {"electric", EffectKind::electric},
        {"Nature", EffectKind::Nature},   {"Poision", EffectKind::Poision},
        {"Alchemy", EffectKind::Alchemy}};
    std::string name = "Default";
    f.Read("SpecialEffect", name);
    // The match is exact and case-sensitive, so "Fire" is rejected. Falling past the loop is fine
    // because Fail throws.
    for (const auto& [text, kind] : kinds)
        if (name == text) return kind;
    f.Fail(
        "SpecialEffect",
        "one of Default, fire, ice, water, wind, light, dark, electric, Nature, Poision, Alchemy");
}

}  // namespace

int Weapon::GetWeaponLevel() const {
    WeaponManager* manager = WeaponManager::Instance();
    // Compares addresses, so a copy of the start weapon does not count as it. With TempLevel 2 and
    // Level 3 the start weapon is at 5 and another weapon at 2.
    bool isStart = manager && manager->StartWeapon == this;
    return isStart ? TempLevel + Level : TempLevel;
}

int Weapon::GetUpgradePrice() const {
    float exponent = WeaponIndexCap * static_cast<float>(Level);
    return Num::RoundToInt(PriceGoldInitial * std::pow(PriceGoldC, exponent));
}

int Weapon::GetEnchantPrice() const {
    float exponent = WeaponIndexCap * static_cast<float>(Level);
    // Rounds down where the gold price rounds to nearest: initial 10, factor 1.1, cap 4 and level
    // 1 give 14.641, so 14 stones here but 15 for the same figures in gold.
    return Num::FloorToInt(PriceEnchantInitial * std::pow(PriceEnchantC, exponent));
}

bool Weapon::IsUpgradeable() const {
    const gv::SaveData& record = SaveDataManager::Data();
    return record.Gold >= GetUpgradePrice() && record.Enchant >= GetEnchantPrice();
}

bool Weapon::IsBuyable() const {
    return SaveDataManager::Data().Cash >= PurchasePriceCash;
}

std::string Weapon::GetParticleFire() const {
    return ForLevel(ParticleFire, Level);
}
std::string Weapon::GetParticleBookCollection() const {
    return ForLevel(ParticleBookCollection, Level);
}
std::string Weapon::GetParticleExplosion() const {
    return ForLevel(ParticleExplosion, Level);
}

int Weapon::GetEffectDamage(const Weapon& weapon, int extra) {
    float levels = static_cast<float>(extra + weapon.GetWeaponLevel());
    // With initial 10, WeaponC 0.5, cap 4 and 3 levels, alchemy gives 10 + 0.5 * 3 * 4 = 16. The
    // other elements give 10 + 4 * (0.5 * 2) = 14 and are at exactly WeaponInitial on level 1.
    if (weapon.SpecialEffect == EffectKind::Alchemy) {
        float grown = weapon.WeaponC * levels * weapon.WeaponIndexCap;
        return Num::CeilToInt(weapon.WeaponInitial + grown);
    }
    float grown = weapon.WeaponIndexCap * (weapon.WeaponC * (levels - 1.0f));
    return Num::RoundToInt(weapon.WeaponInitial + grown);
}

int Weapon::GetListEffectNumber(const Weapon& weapon, int extra) {
    // Uses the permanent level even for the start weapon: UpgradeDamage 2, Level 3 and one extra
    // give 8.
    return Num::RoundToInt(weapon.UpgradeDamage * static_cast<float>(extra + weapon.Level));
}

Weapon Weapon::FromFields(const Fields& f) {
    Weapon w;
    f.Read("ItemName", w.ItemName);
    if (w.ItemName.empty()) f.Fail("ItemName", "a weapon name");
    f.Read("ItemMidName", w.ItemMidName);
    f.Read("ItemEffect", w.ItemEffect);
    f.Read("MagicInfoShort", w.MagicInfoShort);
    f.Read("MagicInfoLong", w.MagicInfoLong);
    f.Read("WeaponInitial", w.WeaponInitial);
    f.Read("WeaponC", w.WeaponC);
    f.Read("WeaponIndexCap", w.WeaponIndexCap);
    f.Read("UpgradeDamage", w.UpgradeDamage);
    f.Read("PriceGoldInitial", w.PriceGoldInitial);
    f.Read("PriceGoldC", w.PriceGoldC);
    f.Read("PriceEnchantInitial", w.PriceEnchantInitial);
    f.Read("PriceEnchantC", w.PriceEnchantC);
    f.Read("PurchasePriceCash", w.PurchasePriceCash);
    f.Read("ProbCulmulation", w.ProbCulmulation);
    // The weighted draw in WeaponManager adds these up and needs a running sum that never falls.
    if (w.ProbCulmulation < 0) f.Fail("ProbCulmulation", "a draw weight of 0 or more");
    f.Read("SwpanTurnIndex", w.SwpanTurnIndex);
    f.Read("IsWeaponHasAttackEffect", w.IsWeaponHasAttackEffect);
    w.SpecialEffect = ParseEffect(f);
    f.Read("sprites", w.sprites);
    f.Read("SpriteCircle", w.SpriteCircle);
    f.Read("SpriteSpecialWeaponIcon", w.SpriteSpecialWeaponIcon);
    f.Read("SpriteCardBackground", w.SpriteCardBackground);
    f.Read("ParticleFire", w.ParticleFire);
    f.Read("ParticleBookCollection", w.ParticleBookCollection);
    f.Read("ParticleExplosion", w.ParticleExplosion);
    f.Read("ParticleOnGain", w.ParticleOnGain);
    return w;
}

}  // namespace gv
