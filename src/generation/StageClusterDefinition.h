#pragma once
// StageClusterDefinition: a page of the stage book, its stages in order. Infinite clusters show
// no turn limit, run the difficulty turn twice as fast and respawn bosses instead of winning.

#include <vector>

#include "generation/StageDefinition.h"

namespace gv {

struct StageClusterDefinition {
    bool IsInfiniteStage = false;
    // Run-time copy of the save record's unlock flag of an infinite cluster.
    bool IsInfiniteStageUnlocked = false;
    // The stage picked on the stage screens, or nullptr.
    const StageDefinition* ManualSelectedStage = nullptr;
    bool IsFirstClear = false;
    std::vector<StageDefinition> Stages;

    // Unlocked once the record's ClearStageIndex reaches the cluster's smallest stage index.
    bool IsStageClusterUnlocked() const;
};

}  // namespace gv
