#pragma once
// SaveDataManager: holds the one in-memory game record of the running World and writes it to
// "data.json" (encrypted) together with the stage-reward record. Every subsystem reads and
// changes SaveDataManager::Data() directly and calls SaveData() after a change.

#include <string>

#include "persistence/SaveData.h"

namespace gv {

class World;

class SaveDataManager {
public:
    // The game record of the current World.
    static gv::SaveData& Data();
    // Reads the three files (called once by the splash screen).
    static void LoadGameData();
    // Writes the game record and the stage-reward record.
    static void SaveData();
    // Takes the whole seconds elapsed since LastTime off RVCoolTime, then saves.
    static void CalcaulateCoolTime();
    static std::string Encrypt(const std::string& toEncrypt);
    static std::string Decrypt(const std::string& toDecrypt);

    // Per-World state behind the static operations.
    gv::SaveData data;
};

}  // namespace gv
