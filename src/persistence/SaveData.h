#pragma once
// SaveData: the game record, everything about the player that survives the program. A plain
// value record; its JSON keys are the field names in this order (the file format depends on it).

#include <string>
#include <vector>

namespace gv {

struct WeaponEntry {
    bool IsPurchased = false;
    bool IsUnlocked = false;
    int Level = 0;
    bool operator==(const WeaponEntry&) const = default;
};

struct SkinEntry {
    bool IsPurchased = false;
    int Level = 0;
    bool operator==(const SkinEntry&) const = default;
};

struct SaveData {
    static constexpr int kWeaponCount = 10;
    static constexpr int kSkinCount = 7;
    static constexpr int kMaxGold = 1000000000;

    bool IsClearTutorial = false;
    int ClearStageIndex = 1;
    int Gold = 0;
    int Cash = 0;
    int Enchant = 0;
    int AccumulateGold = 0;
    int HealthLevel = 0;
    int SpellDmgLevel = 0;
    int DeathLevel = 0;
    int EquipedWeaponIndex = 0;
    int EquipedSkinIndex = 0;
    std::vector<int> EquipedSkillIndex{-1, -1, -1};
    std::vector<WeaponEntry> Weapons = std::vector<WeaponEntry>(kWeaponCount);
    std::vector<SkinEntry> Skins = std::vector<SkinEntry>(kSkinCount);
    bool HasUnlockWeapon = false;
    bool HasUnlockRobe = false;
    bool HasInfinityStageUnlock = false;
    bool UnlockInfinityStage1 = false;
    bool UnlockInfinityStage2 = false;
    bool UnlockInfinityStage3 = false;
    float RVCoolTime = 0;
    float RVWatchCount = 0;
    std::string LastTime;

    bool operator==(const SaveData&) const = default;
};

// The same progress but for what a stage takes in: gold (and its lifetime sum) and enchant
// stones. Compared in place: the save asks it every frame of a stage, and a copy of the record
// is a dozen heap blocks.
inline bool SameProgressButTakings(const SaveData& a, const SaveData& b) {
    return a.IsClearTutorial == b.IsClearTutorial && a.ClearStageIndex == b.ClearStageIndex &&
           a.Cash == b.Cash && a.HealthLevel == b.HealthLevel &&
           a.SpellDmgLevel == b.SpellDmgLevel && a.DeathLevel == b.DeathLevel &&
           a.EquipedWeaponIndex == b.EquipedWeaponIndex &&
           a.EquipedSkinIndex == b.EquipedSkinIndex && a.EquipedSkillIndex == b.EquipedSkillIndex &&
           a.Weapons == b.Weapons && a.Skins == b.Skins && a.HasUnlockWeapon == b.HasUnlockWeapon &&
           a.HasUnlockRobe == b.HasUnlockRobe &&
           a.HasInfinityStageUnlock == b.HasInfinityStageUnlock &&
           a.UnlockInfinityStage1 == b.UnlockInfinityStage1 &&
           a.UnlockInfinityStage2 == b.UnlockInfinityStage2 &&
           a.UnlockInfinityStage3 == b.UnlockInfinityStage3 && a.RVWatchCount == b.RVWatchCount;
}

// Whether two records hold the same progress: every field but the clock ones (LastTime and
// RVCoolTime), which change every frame. A new field must be added to SameProgressButTakings
// too (or here, when a stage takes it in).
inline bool SameProgress(const SaveData& a, const SaveData& b) {
    return a.Gold == b.Gold && a.AccumulateGold == b.AccumulateGold && a.Enchant == b.Enchant &&
           SameProgressButTakings(a, b);
}

}  // namespace gv
