#pragma once
// StageDefinition: one authored stage: its turn limit, difficulty offset, bosses in order and
// the handicap that slows monster growth. Read-only while the game runs.

#include <string>
#include <vector>

#include "generation/CardDefinition.h"

namespace gv {

struct StageDefinition {
    std::string PrefabStageAnimation;
    int StageIndex = 0;
    std::string StageName;
    int MaxTurnCount = 0;
    int BalanceTurn = 0;
    std::vector<CardDefinition> BossCards;
    std::string StageCardGenerationType;
    // Hundredths taken off the per-turn growth of monster health and attack.
    float Handicap = 0;

    // The player may play it: the record's ClearStageIndex has reached it.
    bool IsStageUnlocked() const;
    bool IsStageCleared() const;
};

}  // namespace gv
