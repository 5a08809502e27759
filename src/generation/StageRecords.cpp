/*
 * Derives stage progress by comparing stage indices with one saved number, ClearStageIndex.
 */
#include <algorithm>

#include "generation/StageClusterDefinition.h"
#include "generation/StageDefinition.h"
#include "persistence/SaveDataManager.h"

namespace gv {

// With ClearStageIndex 4, stages up to 4 are unlocked but only those up to 3 are cleared.
bool StageDefinition::IsStageUnlocked() const {
    return SaveDataManager::Data().ClearStageIndex >= StageIndex;
}

bool StageDefinition::IsStageCleared() const {
    return StageIndex < SaveDataManager::Data().ClearStageIndex;
}

bool StageClusterDefinition::IsStageClusterUnlocked() const {
    if (Stages.empty()) return false;
    int smallest = Stages.front().StageIndex;
    for (const StageDefinition& s : Stages) smallest = std::min(smallest, s.StageIndex);
    return SaveDataManager::Data().ClearStageIndex >= smallest;
}

}  // namespace gv
