#pragma once
// Skin: one robe of the robe catalogue. Authored values come from data/Catalogues/Skins.json;
// owned and level are copied to and from the game record by WeaponManager. The worn robe adds
// its health and spell-damage bonuses to the player.

#include <string>
#include <vector>

namespace gv {

class Fields;

struct Skin {
    std::string ItemName;
    std::string ItemMidName;
    std::string ItemEffect;
    std::vector<std::string> sprites;
    float InitialHealth = 0;
    float HealthC = 0.1f;
    float InitialDamage = 0;
    float DamageC = 0.1f;
    int SkinIndexCap = 10;
    float PriceGoldInitial = 1;
    float PriceGoldC = 1;
    float PriceEnchantInitial = 1;
    float PriceEnchantC = 1;
    int PurchasePriceCash = 0;

    bool isPurchased = false;
    int Level = 0;

    int GetSkinLevel() const { return Level; }
    // Bonuses at the current level, and at the next one (the upgrade preview).
    int GetSkinHealth() const;
    int GetSkinDamage() const;
    int GetSkinUpgradeHealth() const;
    int GetSkinUpgradeDamage() const;
    int GetUpgradePrice() const;
    int GetEnchantPrice() const;
    bool IsUpgradeable() const;
    bool IsBuyable() const;

    // Reads one catalogue entry; throws DataError naming the file and key.
    static Skin FromFields(const Fields& fields);
};

}  // namespace gv
