#include "persistence/SaveDataManager.h"

#include "engine/World.h"

namespace gv {

gv::SaveData& SaveDataManager::Data() { return World::Current().Service<SaveDataManager>().data; }

// Until the file formats land, the record lives in memory only.
void SaveDataManager::LoadGameData() {}
void SaveDataManager::SaveData() {}
void SaveDataManager::CalcaulateCoolTime() {}
std::string SaveDataManager::Encrypt(const std::string& toEncrypt) { return toEncrypt; }
std::string SaveDataManager::Decrypt(const std::string& toDecrypt) { return toDecrypt; }

}  // namespace gv
