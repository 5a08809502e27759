#pragma once
// Weapon: one staff of the weapon catalogue. Authored values (coefficients, prices, draw weight,
// pictures, effects) come from data/Catalogues/Weapons.json; the mutable part (owned, unlock
// mark, permanent level, run level) is copied to and from the game record by WeaponManager. A
// weapon's position in its catalogue is its identity in the game record; within a run it is
// compared by object identity.

#include <string>
#include <vector>

namespace gv {

class Fields;

// The element a staff applies when the player attacks.
enum class EffectKind {
    Default,
    fire,
    ice,
    water,
    wind,
    light,
    dark,
    electric,
    Nature,
    Poision,
    Alchemy
};

struct Weapon {
    std::string ItemName;
    std::string ItemMidName;
    std::string ItemEffect;
    std::string MagicInfoShort;
    std::string MagicInfoLong;
    float WeaponInitial = 0;
    float WeaponC = 0;
    float WeaponIndexCap = 4;
    float UpgradeDamage = 1;
    float PriceGoldInitial = 1;
    float PriceGoldC = 1;
    float PriceEnchantInitial = 1;
    float PriceEnchantC = 1;
    int PurchasePriceCash = 0;
    int ProbCulmulation = 0;
    int SwpanTurnIndex = 0;
    bool IsWeaponHasAttackEffect = false;
    EffectKind SpecialEffect = EffectKind::Default;
    std::vector<std::string> sprites;
    std::vector<std::string> SpriteCircle;
    std::string SpriteSpecialWeaponIcon;  // "" when the weapon has no effect icon
    std::string SpriteCardBackground;
    std::vector<std::string> ParticleFire;
    std::vector<std::string> ParticleBookCollection;
    std::vector<std::string> ParticleExplosion;
    std::string ParticleOnGain;

    bool isPurchased = false;
    bool IsUnlocked = false;
    int Level = 0;      // permanent upgrade level; at least 1 once loaded
    int TempLevel = 0;  // levels gained in the current run

    // TempLevel + Level for the current start weapon, TempLevel alone for any other.
    int GetWeaponLevel() const;
    // Gold and enchant-stone price of the next permanent upgrade.
    int GetUpgradePrice() const;
    int GetEnchantPrice() const;
    bool IsUpgradeable() const;
    bool IsBuyable() const;
    // Effect template for the permanent level ("" for none).
    std::string GetParticleFire() const;
    std::string GetParticleBookCollection() const;
    std::string GetParticleExplosion() const;
    bool IsNormalStaff() const { return ItemName == kNormalStaff; }

    // Effect strength of the weapon's element at extra levels above its run level; the alchemy
    // element does not subtract the first level and rounds up.
    static int GetEffectDamage(const Weapon& weapon, int extra);
    // The number shown on the blacksmith list.
    static int GetListEffectNumber(const Weapon& weapon, int extra);

    // Reads one catalogue entry; throws DataError naming the file and key.
    static Weapon FromFields(const Fields& fields);
    static constexpr const char* kNormalStaff = "Normal Staff";
};

}  // namespace gv
