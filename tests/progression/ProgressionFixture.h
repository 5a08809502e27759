#pragma once
// A World with a loaded game record and the progression managers over the test catalogues
// (tests/data/Catalogues): six weapons ("Normal Staff", fire, regrowth, darkness from turn 5,
// frost with draw weight 0, alchemy from turn 10), three robes and four skills A-D.

#include <gtest/gtest.h>

#include "engine/World.h"
#include "persistence/SaveDataManager.h"
#include "progression/WeaponManager.h"
#include "support/TestWorld.h"

namespace gv::test {

inline const std::string kProgressionKey = "progression-tests-key-32-bytes!!";

class ProgressionTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveDataManager::SetKey(kProgressionKey);
        SaveDataManager::LoadGameData();
    }
    gv::SaveData& Record() { return SaveDataManager::Data(); }
    // The record as it is on disk now.
    gv::SaveData OnDisk() {
        return SaveDataManager::FromJsonText(
            SaveDataManager::Decrypt(*w->Files()->Read(SaveDataManager::kFileName)));
    }
    WeaponManager& MakeWeaponManager() {
        return w->CreateObject("WeaponManager").AddComponent<WeaponManager>();
    }
    template <class T>
    T& Make(const char* name) {
        return w->CreateObject(name).AddComponent<T>();
    }

    TestWorld w;
};

}  // namespace gv::test
