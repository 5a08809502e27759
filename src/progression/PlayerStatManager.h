#pragma once
// PlayerStatManager: the three permanent player stats bought between stages (health, spell
// damage, death resistance) and the bonuses picked up in the current run. Turns levels, the
// worn robe and the run bonuses into the player card's maximum health and spell damage. The
// levels live in the game record; every write of one saves it. A persistent single instance.

#include "engine/Component.h"

namespace gv {

class PlayerStatManager : public Component {
public:
    static PlayerStatManager* Instance();

    // Tunables; these defaults are those of a new manager.
    float PlayerIndexCap = 2;
    float HealthInitial = 10;
    float HealthC = 1;
    float DamageInitial = 5;
    float DamageC = 1;
    int CoinInitial = 15;
    float CoinC = 1.0127f;
    float EnchantInitial = 0.4f;
    float EnchantC = 1.005f;
    int DeathStartUpgradePrice = 200;
    float DeathUpgradeIncrement = 1.05f;
    // Run bonuses from heart and damage cards.
    int TempMaxHealth = 0;
    int TempSpellDmg = 0;

    void Load(const Fields& fields) override;
    void Awake() override;

    // SumSkinValue 1 adds the worn robe's bonus, 0 leaves it out; TempLevel 1 previews the next
    // level.
    int GetHealthValue(int SumSkinValue, int TempLevel) const;
    int GetSpellDmg(int SumSkinValue, int TempLevel) const;
    int GetHealthUpgradeCoinPrice() const;
    int GetHealthUpgradeEnchantPrice() const;
    int GetSpellDmgUpgradeCoinPrice() const;
    int GetSpellDmgUpgradeEnchantPrice() const;
    int GetDeathUpgradePrice() const;
    bool IsHealthUpgradable() const;
    bool IsSpellDmgUpgradable() const;
    bool IsDeathUpgradable() const;
    // Buy one level when the currencies suffice; the record is saved either way.
    void UpgradeHealth();
    void UpgradeSpellDmg();
    void UpgradeDeath();
    // One level at no cost, saved.
    void FreeUpgradeHealth();
    void FreeUpgradeSpellDmg();

    // The stored levels; each write saves the game record.
    int HealthLevel() const;
    int SpellDmgLevel() const;
    int DeathLevel() const;
    void SetHealthLevel(int value);
    void SetSpellDmgLevel(int value);
    void SetDeathLevel(int value);

    void ResetTempStat();

private:
    int CoinPrice(int level) const;
    int EnchantPrice(int level) const;
};

}  // namespace gv
