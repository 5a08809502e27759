#pragma once
// ProgressedRecord: the game record of a player who has reached a stage having spent what the
// earlier stages paid on the cheapest upgrades. The autoplay measures every stage for such a
// player as well as for a new one; the spending goes through the real progression managers, so
// prices and bonuses are the game's own.

#include <vector>

#include "persistence/SaveData.h"

namespace gv {

// What the earlier stages paid, in gold and enchant stones.
struct StagePay {
    int gold = 0;
    int enchant = 0;
};

struct ProgressedPlan {
    SaveData record;
    std::vector<int> skillLevels;  // per catalogue skill; levels are not part of the record
};

// The equipment a player sets up for free: the tutorial's staff as the start weapon and, with
// `skills`, three skills (healing, shield, blast) in the slots. Needs the skill manager.
void EquipForPlay(SaveData& record, bool skills);

// Spends `pay` on top of `base` one level at a time, always on the cheapest upgrade both
// currencies allow (stats, death resistance up to the stat screen's cap, the start weapon and
// robe, the equipped skills), until nothing is affordable. `reachedStage` opens the stages
// before it. Runs through the live managers and leaves the spent record loaded.
ProgressedPlan SpendOnCheapestUpgrades(const SaveData& base, StagePay pay, int reachedStage);

// Loads a record (and skill levels, when given) into the game record and the managers that copy
// parts of it at their creation.
void ApplyRecord(const SaveData& record, const std::vector<int>& skillLevels);

}  // namespace gv
