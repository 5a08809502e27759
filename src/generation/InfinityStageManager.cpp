/*
 * Resolves the authored cluster paths through StageCatalog and copies the save record's unlock
 * flags onto the catalog's shared cluster objects.
 */
#include "generation/InfinityStageManager.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/World.h"
#include "generation/StageCatalog.h"
#include "persistence/SaveDataManager.h"

namespace gv {

GV_REGISTER_COMPONENT(InfinityStageManager);

InfinityStageManager* InfinityStageManager::Instance() {
    return InstanceOf<InfinityStageManager>();
}

void InfinityStageManager::Load(const Fields& f) {
    f.Read("Stages", StagePaths);
}

void InfinityStageManager::Awake() {
    // An instance that fails the claim stops here with Stages still empty.
    if (!ClaimSingleInstance(this, true)) return;
    Stages.clear();
    for (const std::string& path : StagePaths)
        if (StageClusterDefinition* cluster = StageCatalog::Get().Cluster(path))
            Stages.push_back(cluster);
    LoadInfinityStageData();
}

void InfinityStageManager::LoadInfinityStageData() {
    const SaveData& data = SaveDataManager::Data();
    const bool unlocked[3] = {data.UnlockInfinityStage1, data.UnlockInfinityStage2,
                              data.UnlockInfinityStage3};
    // Flags and clusters pair up by position, so the order of StagePaths matters. A cluster past
    // the third keeps its flag unchanged.
    for (size_t i = 0; i < Stages.size() && i < 3; ++i)
        Stages[i]->IsInfiniteStageUnlocked = unlocked[i];
}

}  // namespace gv
