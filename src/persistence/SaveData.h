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
};

struct SkinEntry {
    bool IsPurchased = false;
    int Level = 0;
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
};

}  // namespace gv
