#pragma once
// InfinityStageManager: the three endless clusters, in order, and their unlock flags copied
// from the game record.

#include <string>
#include <vector>

#include "engine/Component.h"

namespace gv {

struct StageClusterDefinition;

class InfinityStageManager : public Component {
  public:
    static InfinityStageManager* Instance();

    // Paths of the three endless clusters (data "StageClusters/...").
    std::vector<std::string> StagePaths;
    std::vector<StageClusterDefinition*> Stages;

    void Load(const Fields& f) override;
    void Awake() override;
    // Copies UnlockInfinityStage1..3 of the record into the clusters.
    void LoadInfinityStageData();
};

}  // namespace gv
